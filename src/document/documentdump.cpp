#include "document/documentdump.h"

#include "output/bmpwriter.h"

#include <QLocale>
#include <cmath>

namespace velunor {

namespace {

// Minimal JSON writer that keeps members in the order they are written.
class Json {
public:
    QByteArray result() const { return m_out + '\n'; }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    Json &key(const char *name)
    {
        separate();
        m_out += '"';
        m_out += name;
        m_out += "\": ";
        m_afterKey = true;
        return *this;
    }

    void value(const QString &s) { scalar(quoted(s)); }
    void value(const char *s) { value(QString::fromUtf8(s)); }
    void value(bool b) { scalar(b ? "true" : "false"); }
    void value(int v) { scalar(QByteArray::number(v)); }
    void value(uint32_t v) { scalar(QByteArray::number(v)); }
    void value(uint8_t v) { scalar(QByteArray::number(v)); }
    void value(double v)
    {
        if (std::isfinite(v))
            scalar(QByteArray::number(v, 'g', QLocale::FloatingPointShortest));
        else
            scalar(quoted(QString::number(v)));
    }
    void colour(uint32_t v) { value(QStringLiteral("0x%1").arg(v, 8, 16, QLatin1Char('0'))); }

    template <class Range>
    void array(const Range &values)
    {
        beginArray();
        m_inline = true;
        for (const auto &v : values)
            value(v);
        endArray();
        m_inline = false;
    }

private:
    static QByteArray quoted(const QString &s)
    {
        QString escaped;
        escaped.reserve(s.size() + 2);
        escaped += QLatin1Char('"');
        for (QChar ch : s) {
            if (ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
                escaped += QLatin1Char('\\') + ch;
            else if (ch == QLatin1Char('\n'))
                escaped += QLatin1String("\\n");
            else if (ch.unicode() < 0x20)
                escaped += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            else
                escaped += ch;
        }
        escaped += QLatin1Char('"');
        return escaped.toUtf8();
    }

    void separate()
    {
        if (m_afterKey)
            return;
        if (!m_first.isEmpty() && !m_first.back())
            m_out += ',';
        if (!m_first.isEmpty()) {
            if (m_inline)
                m_out += m_first.back() ? "" : " ";
            else
                m_out += '\n' + QByteArray(2 * m_first.size(), ' ');
            m_first.back() = false;
        }
    }
    void scalar(const QByteArray &text)
    {
        separate();
        m_afterKey = false;
        m_out += text;
    }
    void open(char c)
    {
        separate();
        m_afterKey = false;
        m_out += c;
        m_first.append(true);
    }
    void close(char c)
    {
        const bool empty = m_first.back();
        m_first.removeLast();
        if (!empty && !m_inline)
            m_out += '\n' + QByteArray(2 * m_first.size(), ' ');
        m_out += c;
    }

    QByteArray m_out;
    QList<bool> m_first;
    bool m_afterKey = false;
    bool m_inline = false;
};

QString pictureSummary(const QImage &img)
{
    if (img.isNull())
        return QStringLiteral("none");
    return QStringLiteral("%1 × %2 × %3").arg(img.width()).arg(img.height()).arg(bmpBitDepth(img));
}

template <size_t N>
std::array<int, N> bytesOf(const std::array<uint8_t, N> &a)
{
    std::array<int, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = a[i];
    return out;
}

// Runs of characters with the same attributes, line by line.
void writeRichText(Json &j, const RichText &text)
{
    j.beginObject();
    j.key("text").value(text.plainText());
    j.key("runs").beginArray();
    for (int line = 0; line < text.lineCount(); ++line) {
        const QList<RichChar> chars = text.lineChars(line);
        for (qsizetype start = 0; start < chars.size();) {
            const CharStyle &style = chars[start];
            qsizetype end = start + 1;
            while (end < chars.size() && static_cast<const CharStyle &>(chars[end]) == style)
                ++end;
            j.beginObject();
            j.key("line").value(line + 1);
            j.key("start").value(int(start));
            j.key("length").value(int(end - start));
            j.key("fontName").value(style.fontName);
            j.key("charset").value(style.charset);
            j.key("pointSize").value(style.pointSize);
            j.key("bold").value(style.bold);
            j.key("italic").value(style.italic);
            j.key("underline").value(style.underline);
            j.key("strikeOut").value(style.strikeOut);
            if (style.autoColor)
                j.key("color").value("auto");
            else
                j.key("color").colour(style.color);
            j.endObject();
            start = end;
        }
    }
    j.endArray();
    j.endObject();
}

void writeRingLine(Json &j, const RingLineParams &r)
{
    j.beginObject();
    j.key("starKind").value(r.starKind);
    j.key("padding1").array(bytesOf(r.padding1));
    j.key("underlineThicknessMm").value(r.underlineThicknessMm);
    j.key("underlinePictureCount").value(r.underlinePictureCount);
    j.key("underlineEven").value(r.underlineEven);
    j.key("underlinePerSide").value(r.underlinePerSide);
    j.key("padding22").array(bytesOf(r.padding22));
    j.key("charWidthPercent").value(r.charWidthPercent);
    j.key("charHeightPercent").value(r.charHeightPercent);
    j.key("linePosition").value(r.linePosition);
    j.key("padding36").array(bytesOf(r.padding36));
    j.key("topIndentMm").value(r.topIndentMm);
    j.key("bottomIndentMm").value(r.bottomIndentMm);
    j.key("underlineFromPictures").value(r.underlineFromPictures);
    j.key("inverted").value(r.inverted);
    j.key("padding58").array(bytesOf(r.padding58));
    j.key("offsetPercent").value(r.offsetPercent);
    j.key("underlineColor").colour(r.underlineColor);
    j.key("padding68").array(bytesOf(r.padding68));
    j.endObject();
}

template <size_t N, class T>
void numbered(Json &j, const char *name, const std::array<T, N> &values, int first, int last)
{
    j.key(name).beginObject();
    for (int n = first; n <= last; ++n) {
        const QByteArray k = QByteArray::number(n);
        j.key(k.constData()).value(values[size_t(n)]);
    }
    j.endObject();
}

void writeControls(Json &j, const ControlState &c)
{
    j.beginObject();
    j.key("comboBox1").value(c.comboBox1);
    j.key("fontnamec").value(c.fontnamec);
    j.key("fontName").value(c.fontName);
    j.key("fontsizec").value(c.fontsizec);
    j.key("fontSize").value(c.fontSize);
    numbered(j, "labeledEdit", c.labeledEditText, 1, 21);
    numbered(j, "edit", c.editText, 1, 18);
    numbered(j, "checkBox", c.checkBox, 1, 14);
    j.key("boldButton").value(c.boldButton);
    j.key("italicButton").value(c.italicButton);
    numbered(j, "speedButtonDown", c.speedButtonDown, 1, 35);
    j.key("spinEdit1").value(c.spinEdit1);
    j.key("spinedit2").value(c.spinedit2);
    j.key("panel").beginObject();
    for (int n = 1; n <= 7; ++n) {
        const QByteArray k = QByteArray::number(n);
        j.key(k.constData()).beginObject();
        j.key("colour").colour(c.panel[size_t(n)].colour);
        j.key("captionColour").colour(c.panel[size_t(n)].captionColour);
        j.endObject();
    }
    j.endObject();
    numbered(j, "trackBar", c.trackBar, 1, 4);
    numbered(j, "upDown", c.upDown, 2, 41);
    j.endObject();
}

} // namespace

QByteArray documentToJson(const SealDocument &d)
{
    Json j;
    j.beginObject();

    j.key("shapeKind").value(d.shapeKind);
    j.key("sealSizeMm").value(d.sealSizeMm);
    j.key("radiusMm").value(d.radiusMm);
    j.key("semiAxisXMm").value(d.semiAxisXMm);
    j.key("semiAxisYMm").value(d.semiAxisYMm);
    j.key("polygonCorners").value(d.polygonCorners);
    j.key("outlineNodeCount").value(d.outlineNodeCount);
    j.key("outlineNodes").beginArray();
    const int lastNode = qBound(-1, d.outlineNodeCount + 4, OutlineTableSize - 1);
    for (int i = 0; i <= lastNode; ++i) {
        const OutlineNode &n = d.outlineNodes[size_t(i)];
        j.array(std::array<double, 4>{n.x1Mm, n.y1Mm, n.x2Mm, n.y2Mm});
    }
    j.endArray();
    j.key("outlineRadiusMm").value(d.outlineRadiusMm);
    j.key("outlineFixed").value(d.outlineFixed);
    j.key("polylineRubberBand").value(d.polylineRubberBand);
    j.key("polylineOpenEnd").value(d.polylineOpenEnd);
    j.key("thumbRadiusPx").value(d.thumbRadiusPx);
    j.key("thumbHalfWidthPx").value(d.thumbHalfWidthPx);
    j.key("thumbHalfHeightPx").value(d.thumbHalfHeightPx);
    j.key("thumbMouseX").value(d.thumbMouseX);
    j.key("thumbMouseY").value(d.thumbMouseY);

    j.key("frameLine1Mm").value(d.frameLine1Mm);
    j.key("frameLine2Mm").value(d.frameLine2Mm);
    j.key("frameGapMm").value(d.frameGapMm);
    j.key("frameColor").colour(d.frameColor);
    j.key("pictureFrameThicknessMm").value(d.pictureFrameThicknessMm);
    j.key("pictureFrameCount").value(d.pictureFrameCount);
    j.key("pictureFrameEven").value(d.pictureFrameEven);
    j.key("pictureFramePerSide").value(d.pictureFramePerSide);
    j.key("pictureFramePadding").array(bytesOf(d.pictureFramePadding));
    j.key("initialFrameThicknessMm").value(d.initialFrameThicknessMm);
    j.key("initialFramePictureCount").value(d.initialFramePictureCount);

    j.key("ringLines").beginArray();
    for (const RingLineParams &r : d.ringLines)
        writeRingLine(j, r);
    j.endArray();
    j.key("underlineBitmaps").beginArray();
    for (const QImage &img : d.underlineBitmaps)
        j.value(pictureSummary(img));
    j.endArray();

    j.key("ringMmPerPoint").value(d.ringMmPerPoint);
    j.key("ringCharSpacingMm").value(d.ringCharSpacingMm);
    j.key("autoDistribution").value(d.autoDistribution);
    j.key("minimalIndent").value(d.minimalIndent);
    j.key("splitBySides").value(d.splitBySides);
    j.key("activeLineEditor").value(d.activeLineEditor);
    j.key("currentRingLine").value(d.currentRingLine);

    j.key("centreMmPerPoint").value(d.centreMmPerPoint);
    j.key("centreCharWidthPercent").value(d.centreCharWidthPercent);
    j.key("centreCharHeightPercent").value(d.centreCharHeightPercent);
    j.key("centreCharSpacingMm").value(d.centreCharSpacingMm);
    j.key("centreLineSpacingMm").value(d.centreLineSpacingMm);
    j.key("centreOutlineMm").value(d.centreOutlineMm);

    j.key("pictureOffsetXMm").array(d.pictureOffsetXMm);
    j.key("pictureOffsetYMm").array(d.pictureOffsetYMm);
    j.key("pictureColor").beginArray();
    for (uint32_t c : d.pictureColor)
        j.colour(c);
    j.endArray();
    j.key("pictureLoadColor").beginArray();
    for (uint32_t c : d.pictureLoadColor)
        j.colour(c);
    j.endArray();
    j.key("pictureWidthPercent").array(d.pictureWidthPercent);
    j.key("pictureHeightPercent").array(d.pictureHeightPercent);
    j.key("pictureEnabled").array(d.pictureEnabled);
    j.key("pictureAutoSize").array(d.pictureAutoSize);
    j.key("pictureBitmaps").beginArray();
    for (const QImage &img : d.pictureBitmaps)
        j.value(pictureSummary(img));
    j.endArray();
    j.key("currentPictureSlot").value(d.currentPictureSlot);

    j.key("sheetWidthCm").value(d.sheetWidthCm);
    j.key("sheetHeightCm").value(d.sheetHeightCm);
    j.key("placeXCm").value(d.placeXCm);
    j.key("placeYCm").value(d.placeYCm);

    j.key("inkColor").colour(d.inkColor);
    j.key("blurMode").value(d.blurMode);

    j.key("ringLineCursor").value(d.ringLineCursor);
    j.key("layingBottomRun").value(d.layingBottomRun);
    j.key("contourLength").value(d.contourLength);
    j.key("finalRender").value(d.finalRender);
    j.key("stepperValue").value(d.stepperValue);
    j.key("fontControlsSyncing").value(d.fontControlsSyncing);
    j.key("reservedInt").value(d.reservedInt);
    j.key("reservedFlag").value(d.reservedFlag);

    j.key("topText");
    writeRichText(j, d.topText);
    j.key("bottomText");
    writeRichText(j, d.bottomText);
    j.key("centreText");
    writeRichText(j, d.centreText);

    j.key("controls");
    writeControls(j, d.controls);

    j.endObject();
    return j.result();
}

} // namespace velunor
