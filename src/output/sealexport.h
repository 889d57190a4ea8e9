#pragma once
// The one way a seal leaves the program as a file, shared by the export dialog, the command
// line and the tests: the design drawn afresh from the document (vector for PDF and SVG, or a
// raster at the asked resolution), or the seal raster as edited, written as
//   - PDF or SVG at true size (the page is the seal's square);
//   - PNG with transparency ("colour to alpha" against white);
//   - the engraving raster, 1 bit per pixel, as PNG, BMP or TIFF;
//   - DXF in millimetres for cutting machines (dxfwriter.h);
//   - the rubber relief map, 8-bit grey (reliefmap.h);
// every raster file with its resolution, so pixels ÷ resolution is the seal's size.

#include "output/engraving.h"
#include "output/reliefmap.h"
#include "output/transparency.h"
#include "render/preview.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace velunor {

struct SealDocument;
struct VectorDrawing;

enum class ExportFormat { Pdf, Svg, TransparentPng, EngravingPng, EngravingBmp, EngravingTiff, Dxf, ReliefPng };
enum class ExportSource { Design, Raster };

struct ExportOptions {
    ExportFormat format = ExportFormat::Pdf;
    ExportSource source = ExportSource::Design;
    int pixels = 1000;          // side of the seal for PNG with transparency
    EngravingOptions engraving; // resolution, mirror, negative and margin of engraving and relief
    ImpressionInk impression;   // PNG with transparency as an impression
    ReliefOptions relief;
};

// File name extension of a format, with the dot.
QString exportExtension(ExportFormat format);
// Whether Qt here can write TIFF (the image formats plug-in).
bool tiffAvailable();

// Pixels of the vector layout grid for a seal: fine enough that rounding to it stays far below
// what an engraver or printer can show.
int vectorGridPixels(double sealSizeMm);

// The design as vector shapes on a grid of gridPx pixels (vectorGridPixels when 0). progress
// hears the drawing's stages; a cancelled export throws from it.
VectorDrawing drawSealVector(const SealDocument &doc, int gridPx = 0, const ProgressCallback &progress = {});
// The design as a raster of n × n pixels (32-bit, white paper).
QImage drawSealRaster(const SealDocument &doc, int n, const ProgressCallback &progress = {});
// The same painted from the vector drawing with anti-aliasing: edge pixels between paper and
// ink by how much of them the ink covers.
QImage drawSealSmooth(const SealDocument &doc, int n, const ProgressCallback &progress = {});

// One-page PDF and SVG of a drawing sealSizeMm square.
QByteArray sealPdf(const VectorDrawing &drawing, double sealSizeMm);
QByteArray sealSvg(const VectorDrawing &drawing, double sealSizeMm);
// The same for an edited raster: the picture with paper made transparent, at true size.
QByteArray rasterPdf(const QImage &raster, double sealSizeMm, uint32_t inkBgr);
QByteArray rasterSvg(const QImage &raster, double sealSizeMm, uint32_t inkBgr);

// PNG of the picture with paper transparent and the resolution of sealSizeMm.
QByteArray transparentPng(const QImage &picture, double sealSizeMm, uint32_t inkBgr);

// The relief map of the design or of the raster at the engraving's resolution and margin.
QImage reliefFor(const SealDocument &doc, const QImage *raster, ExportSource source, const ExportOptions &options,
                 const ProgressCallback &progress = {});

// The engraving raster of the design or of the raster (scaled to the resolution first).
QImage engravingFor(const SealDocument &doc, const QImage *raster, ExportSource source, const EngravingOptions &options,
                    const ProgressCallback &progress = {});

// Whether the options can make a file of this design and raster; *error (Russian) says why not.
bool checkExportOptions(const SealDocument &doc, const QImage &raster, const ExportOptions &options,
                        QString *error = nullptr);

// The file's bytes; empty with *error set (Russian, for the user) when nothing can be written.
// raster is the seal raster (null when none was created); ExportSource::Raster requires it.
// progress hears the drawing's stages and ExportStage; whatever it throws unwinds the export.
QByteArray exportSeal(const SealDocument &doc, const QImage &raster, const ExportOptions &options,
                      QString *error = nullptr, const ProgressCallback &progress = {});

// The stage label of the steps after drawing (transparency, engraving bits, file encoding).
QString exportStage();

// The result as a picture for a preview (the vector formats painted at side pixels).
QImage exportPreview(const SealDocument &doc, const QImage &raster, const ExportOptions &options, int side);

// Writes exportSeal's bytes through a temporary file that replaces fileName only when complete.
bool saveExport(const SealDocument &doc, const QImage &raster, const ExportOptions &options, const QString &fileName,
                QString *error = nullptr);

} // namespace velunor
