#pragma once
// The 200 × 200 window through which the seal raster is seen: either the whole raster reduced,
// or (zoomed) a 1:1 window whose top left corner the two scroll bars place.

#include <QImage>
#include <QPoint>
#include <QRect>

namespace velunor {

constexpr int RasterViewSize = 200;

// Raster resolution limits of the "Разрешение в пикселях" field, and its start value.
constexpr int MinRasterResolution = 250;
constexpr int MaxRasterResolution = 2800;
constexpr int StartRasterResolution = 1000;

int clampRasterResolution(long long n);

// Scroll bar range 0..scrollMaximum(n) for an n × n raster; the bars start in the middle.
int scrollMaximum(int n);
int startScrollPosition(int n);
// "C": the position that centres the window, from the bar's maximum.
int centredScrollPosition(int maximum);

// The part of a raster of the given width the view shows.
QRect viewSource(bool zoomed, QPoint scroll, int rasterWidth);

// The view picture: the source rectangle stretched into 200 × 200 pixels. A null raster gives
// a null picture.
QImage showim(const QImage &raster, bool zoomed, QPoint scroll);

} // namespace velunor
