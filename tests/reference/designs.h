#pragma once
// The designs the whole-seal checks draw: the reference pictures and the golden hashes.

#include "document/sealdocument.h"

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace velunor::test {

struct NamedDesign {
    QString name;
    std::function<SealDocument()> make;
};

// The five designs with committed reference pictures.
const std::vector<NamedDesign> &referenceDesigns();

// Further designs the render tests and benchmarks build (ellipse, polygon, centre text and
// pictures, sub-picture, fifty rings, an open polyline end).
const std::vector<NamedDesign> &extraDesigns();

SealDocument designNamed(const QString &name);

// The final render of a design as preview draws it into a white picture of the given format.
QImage finalRender(const SealDocument &doc, int side, QImage::Format format = QImage::Format_RGB32, bool final = true);

} // namespace velunor::test
