/*
 * Builds the built-in seal and stamp designs as SealDocument values and lists them under a key, a
 * Russian title, a builder and, for some, the string "polymer". Each builder starts from base for
 * its field size, sets the shape through setCircle, setRectangle or direct fields, fills ring and
 * centre texts with lines, and ends in finished. finished fixes the outline, narrows ring letters
 * that do not fit, shrinks centre text that would crowd the rings, and fills thumbnail and control
 * values. The framed line stamps share lineStamp and call finished themselves once their centre
 * text is in place. buildTemplate finds a key in the static list and runs its builder afresh.
 */
#include "templates/sealtemplates.h"

#include "check/checkrules.h"
#include "fit/textfit.h"
#include "geometry/contour.h"
#include "geometry/units.h"
#include "text/richtext.h"

#include <algorithm>
#include <cmath>

namespace velunor {

namespace {

// The names and numbers of a made-up organisation.
const QString FullName = QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ ЗАРЯ");
const QString ShortName = QStringLiteral("ООО ЗАРЯ");
const QString Town = QStringLiteral("ВОЛОГДА");
const QString Ogrn = QStringLiteral("ОГРН 1023500000000");
const QString Inn = QStringLiteral("ИНН 3525000000");

// A CharStyle in DejaVu Sans at the given point size, regular unless bold is asked.
CharStyle arial(double points, bool bold = false)
{
    CharStyle s;
    s.fontName = QStringLiteral("DejaVu Sans");
    s.pointSize = points;
    s.bold = bold;
    return s;
}

// The two strokes of « and » stand wider apart in this face than in DejaVu Sans, and so do the
// parts of Ы in a narrowed ring text.
CharStyle liberation(double points, bool bold = false)
{
    // Copies every setting of arial and changes only the face.
    CharStyle s = arial(points, bold);
    s.fontName = QStringLiteral("Liberation Sans");
    return s;
}

// Lines of one editor, each in its own style.
RichText lines(std::initializer_list<std::pair<QString, CharStyle>> content)
{
    // The first pair clears the text into its style; later pairs are preceded by a newline in
    // their own style, so {{"A", s1}, {"B", s2}} gives "A\nB". An empty string still makes a line,
    // which keeps line counts aligned.
    RichText text;
    bool first = true;
    for (const auto &[line, style] : content) {
        if (first)
            text.clear(style);
        else
            text.append(QStringLiteral("\n"), style);
        text.append(line, style);
        first = false;
    }
    return text;
}

SealDocument base(int fieldMm)
{
    // Starts with every picture off, one 0.5 mm frame line, no second line and no centre outline.
    SealDocument doc;
    doc.sealSizeMm = fieldMm;
    doc.pictureEnabled.fill(0);
    doc.frameLine1Mm = 0.5;
    doc.frameGapMm = 0;
    doc.frameLine2Mm = 0;
    doc.centreOutlineMm = 0;
    doc.centreCharSpacingMm = 0.4;
    // Texts keep their natural length and a clear gap between letters, centred top and bottom.
    doc.autoDistribution = false;
    doc.ringCharSpacingMm = 0.3;
    // Ring lines are numbered 1 to 3, as ringLine takes them.
    for (int n = 1; n <= 3; ++n) {
        doc.ringLine(n).topIndentMm = 0.5;
        doc.ringLine(n).bottomIndentMm = 0.5;
    }
    return doc;
}

void setCircle(SealDocument &doc, double radiusMm)
{
    doc.shapeKind = ShapeKind::Circle;
    // Radius and both semi-axes are equal, so the three thumbnail sizes set in finished agree.
    doc.radiusMm = doc.semiAxisXMm = doc.semiAxisYMm = radiusMm;
}

void setRectangle(SealDocument &doc, double widthMm, double heightMm)
{
    doc.shapeKind = ShapeKind::Rectangle;
    doc.semiAxisXMm = widthMm / 2;
    doc.semiAxisYMm = heightMm / 2;
    // The outline is built from half sizes: a 60 × 40 mm stamp gives 30 and 20.
    buildRectangle(doc.outlineNodes, doc.outlineNodeCount, widthMm / 2, heightMm / 2);
}

// The thumbnail sizes and the window's fields follow the fields set above; ring texts that are
// too long get narrower letters.
SealDocument finished(SealDocument doc)
{
    doc.outlineFixed = true;
    // Overrides any width a builder set, for all three ring lines, with what fitRingWidth returns.
    for (int n = 1; n <= 3; ++n)
        doc.ringLine(n).charWidthPercent = fitRingWidth(doc, n).widthPercent;
    // Centre text that would reach the rings is made smaller, never larger.
    const double margin = rubberRules().gapMm + 0.1;
    // The builder's value survives when fitting allows larger: 0.5 against a fit of 0.6 stays 0.5,
    // against 0.45 becomes 0.45.
    doc.centreMmPerPoint = std::min(doc.centreMmPerPoint, fitCentreText(doc, margin).mmPerPoint);
    // mmtop scales the radius and half sizes against the field size into the thumbnail's pixel
    // values.
    doc.thumbRadiusPx = mmtop(ThumbnailSide, doc.radiusMm, doc.sealSizeMm);
    doc.thumbHalfWidthPx = mmtop(ThumbnailSide, doc.semiAxisXMm, doc.sealSizeMm);
    doc.thumbHalfHeightPx = mmtop(ThumbnailSide, doc.semiAxisYMm, doc.sealSizeMm);
    // Runs last, so the controls show the values fitted above.
    showFieldsInControls(doc);
    return doc;
}

SealDocument roundSeal()
{
    SealDocument doc = base(40);
    // A 19.5 mm radius in a 40 mm field leaves 40 / 2 − 19.5 = 0.5 mm to the edge.
    setCircle(doc, 19.5);
    doc.frameLine1Mm = 0.6;
    doc.frameGapMm = 0.5;
    doc.frameLine2Mm = 0.2;
    doc.topText = lines({{FullName, arial(15)}, {Ogrn, arial(15)}});
    doc.bottomText = lines({{Town, arial(15)}, {Inn, arial(15)}});
    doc.centreOutlineMm = 0.4;
    // Picture slot 0 on, at 80 % of width and height.
    doc.pictureEnabled[0] = 1;
    doc.pictureWidthPercent[0] = doc.pictureHeightPercent[0] = 80;
    return finished(doc);
}

SealDocument roundMicrotextSeal()
{
    SealDocument doc = base(40);
    setCircle(doc, 19.5);
    // No frame line: the inverted band forms the edge.
    doc.frameLine1Mm = 0;
    // Ring 1: white microtext on a 1.3 mm band (0.94 mm cells give 0.6 mm capitals).
    QString rim;
    // "ЗАРЯ ВОЛОГДА " has 13 characters, so the loop stops at 156; the divider stops at 90 after
    // 18 repeats of 5.
    while (rim.size() < 150)
        rim += QStringLiteral("ЗАРЯ ВОЛОГДА ");
    QString divider;
    while (divider.size() < 90)
        divider += QStringLiteral("ЗАРЯ ");
    doc.topText = lines({{rim, arial(5, true)}, {FullName, arial(15)}, {divider, arial(5, true)}});
    // Empty first and third lines in the band styles give the bottom text as many lines as the
    // top.
    doc.bottomText = lines({{QString(), arial(5, true)}, {Town, arial(15)}, {QString(), arial(5, true)}});
    RingLineParams &band = doc.ringLine(1);
    band.inverted = 1;
    band.charHeightPercent = 94;
    band.topIndentMm = 0.18;
    band.bottomIndentMm = 0.18;
    // Ring 2 gets 0.6 mm above instead of the 0.5 from base.
    doc.ringLine(2).topIndentMm = 0.6;
    RingLineParams &divide = doc.ringLine(3);
    divide.charHeightPercent = 94;
    divide.topIndentMm = 0.5;
    divide.bottomIndentMm = 0.5;
    doc.centreOutlineMm = 0.4;
    // Set before finished, which can only lower it.
    doc.centreMmPerPoint = 0.5;
    doc.centreLineSpacingMm = 0.6;
    doc.centreText = lines({{QStringLiteral("ЗАРЯ"), arial(8, true)}});
    return finished(doc);
}

SealDocument documentsSeal()
{
    SealDocument doc = base(40);
    // A 19 mm radius makes the 38 mm the title gives.
    setCircle(doc, 19);
    doc.frameLine1Mm = 0.6;
    doc.topText = lines({{FullName, arial(15)}});
    doc.bottomText = lines({{Town, arial(15)}});
    doc.centreOutlineMm = 0.3;
    doc.centreLineSpacingMm = 0.8;
    doc.centreText = lines({{QStringLiteral("ДЛЯ"), arial(8, true)}, {QStringLiteral("ДОКУМЕНТОВ"), arial(8, true)}});
    return finished(doc);
}

SealDocument ovalSeal()
{
    SealDocument doc = base(47);
    doc.shapeKind = ShapeKind::Ellipse;
    // Half-axes of 22.5 and 15 make 45 × 30 mm; radiusMm takes the smaller, and the 47 mm field
    // leaves 1 mm beside the long axis.
    doc.semiAxisXMm = 22.5;
    doc.semiAxisYMm = 15;
    doc.radiusMm = 15;
    doc.frameLine1Mm = 0.6;
    doc.topText = lines({{ShortName, arial(15)}});
    doc.bottomText = lines({{Town, arial(15)}});
    doc.centreOutlineMm = 0.3;
    doc.centreLineSpacingMm = 0.8;
    doc.centreText = lines({{QStringLiteral("ОТДЕЛ"), arial(7, true)}, {QStringLiteral("КАДРОВ"), arial(7, true)}});
    return finished(doc);
}

SealDocument cornerStamp()
{
    SealDocument doc = base(62);
    // A 62 mm field around 60 mm leaves 1 mm each side.
    setRectangle(doc, 60, 40);
    doc.frameLine1Mm = 0;
    doc.topText = lines({{QString(), arial(1)}});
    doc.ringLine(1).topIndentMm = 0;
    doc.ringLine(1).bottomIndentMm = 0;
    doc.centreLineSpacingMm = 1.2;
    doc.centreText = lines({{ShortName, arial(7, true)},
                            {QStringLiteral("160000 ВОЛОГДА, УЛ. МИРА, 1"), arial(6)},
                            {QStringLiteral("ТЕЛ. 8 (8172) 10-20-30"), arial(6)},
                            {Inn, arial(6)},
                            {QStringLiteral("ИСХ. ________ ОТ ________"), arial(6)}});
    return finished(doc);
}

SealDocument triangleSeal()
{
    SealDocument doc = base(45);
    doc.shapeKind = ShapeKind::RegularPolygon;
    doc.polygonCorners = 3;
    doc.radiusMm = 21;
    doc.semiAxisXMm = doc.semiAxisYMm = 21;
    // Side 1 rises on the left, side 2 falls on the right, side 3 is the base.
    buildRegularPolygon(doc.outlineNodes, doc.outlineNodeCount, 3, 21, PolygonNumbering::Clicked);
    doc.frameLine1Mm = 0.6;
    // Set here only among these templates.
    doc.splitBySides = true;
    doc.topText = lines({{ShortName, arial(15)}});
    doc.bottomText = lines({{Town, arial(15)}});
    doc.centreOutlineMm = 0.3;
    doc.centreText = lines({{QStringLiteral("ОТК"), arial(6, true)}});
    return finished(doc);
}

SealDocument personalStamp()
{
    SealDocument doc = base(42);
    setRectangle(doc, 40, 15);
    doc.frameLine1Mm = 0.4;
    doc.topText = lines({{QString(), arial(1)}});
    doc.ringLine(1).topIndentMm = 0;
    doc.ringLine(1).bottomIndentMm = 0;
    doc.centreLineSpacingMm = 0.8;
    doc.centreText = lines({{QStringLiteral("ИВАНОВ И. И."), arial(7, true)}, {QStringLiteral("ИНЖЕНЕР"), arial(6)}});
    return finished(doc);
}

// A rectangular stamp of centre lines only, framed; the ring line is left empty.
SealDocument lineStamp(double widthMm, double heightMm, double frameMm)
{
    // The field is the larger side rounded up plus 2 mm: 65 × 32 gives 67, 70 × 45 gives 72.
    SealDocument doc = base(int(std::ceil(std::max(widthMm, heightMm))) + 2);
    setRectangle(doc, widthMm, heightMm);
    doc.frameLine1Mm = frameMm;
    doc.topText = lines({{QString(), arial(1)}});
    doc.ringLine(1).topIndentMm = 0;
    doc.ringLine(1).bottomIndentMm = 0;
    doc.centreLineSpacingMm = 1.0;
    // Returned without finished: the caller sets the centre text first, so fitting sees the real
    // lines.
    return doc;
}

SealDocument soleTraderSeal()
{
    SealDocument doc = base(40);
    setCircle(doc, 19.5);
    doc.frameLine1Mm = 0.6;
    doc.frameGapMm = 0.5;
    doc.frameLine2Mm = 0.2;
    doc.topText = lines({{QStringLiteral("ИНДИВИДУАЛЬНЫЙ ПРЕДПРИНИМАТЕЛЬ"), liberation(15)},
                         {QStringLiteral("ОГРНИП 304352500000012"), arial(14)}});
    doc.bottomText = lines({{Town, arial(15)}, {QStringLiteral("ИНН 352500000012"), arial(14)}});
    doc.centreOutlineMm = 0.4;
    doc.centreLineSpacingMm = 0.8;
    doc.centreText = lines({{QStringLiteral("ИВАНОВ"), arial(9, true)},
                            {QStringLiteral("ИВАН"), arial(9, true)},
                            {QStringLiteral("ИВАНОВИЧ"), arial(9, true)}});
    return finished(doc);
}

SealDocument certifiedCopyStamp()
{
    SealDocument doc = lineStamp(65, 32, 0.5);
    doc.centreText = lines({{QStringLiteral("КОПИЯ ВЕРНА"), arial(9, true)},
                            {QStringLiteral("ДОЛЖНОСТЬ ____________"), arial(8)},
                            {QStringLiteral("ПОДПИСЬ _______ /_______/"), arial(8)},
                            {QStringLiteral("«___» _________ 20___ Г."), liberation(9)}});
    return finished(doc);
}

SealDocument paidStamp()
{
    SealDocument doc = lineStamp(60, 22, 0.8);
    doc.centreText = lines(
        {{QStringLiteral("ОПЛАЧЕНО"), arial(14, true)}, {QStringLiteral("«___» _________ 20___ Г."), liberation(9)}});
    return finished(doc);
}

SealDocument receivedStamp()
{
    SealDocument doc = lineStamp(55, 30, 0.5);
    doc.centreText = lines({{ShortName, arial(7, true)},
                            {QStringLiteral("ПОЛУЧЕНО"), arial(9, true)},
                            {QStringLiteral("ВХ. № ____________"), arial(8)},
                            {QStringLiteral("ДАТА ____________"), arial(8)}});
    return finished(doc);
}

SealDocument approvalStamp()
{
    // A zero frame width, with the gap and second line zero from base, leaves no frame.
    SealDocument doc = lineStamp(65, 32, 0);
    doc.centreText = lines({{QStringLiteral("УТВЕРЖДАЮ"), arial(9, true)},
                            {QStringLiteral("ДИРЕКТОР"), arial(8)},
                            {QStringLiteral("ООО «ЗАРЯ»"), liberation(9)},
                            {QStringLiteral("____________ /И. И. ИВАНОВ/"), arial(8)},
                            {QStringLiteral("«___» _________ 20___ Г."), liberation(9)}});
    return finished(doc);
}

SealDocument letterheadCornerStamp()
{
    SealDocument doc = lineStamp(70, 45, 0);
    // Seven lines here, spaced 1.1 mm instead of lineStamp's 1.0.
    doc.centreLineSpacingMm = 1.1;
    doc.centreText = lines({{QStringLiteral("ООО «ЗАРЯ»"), liberation(10, true)},
                            {QStringLiteral("160000 ВОЛОГДА, УЛ. МИРА, 1"), arial(6)},
                            {QStringLiteral("ТЕЛ. 8 (8172) 10-20-30"), arial(6)},
                            {QStringLiteral("ОГРН 1023500000000"), arial(6)},
                            {QStringLiteral("ИНН 3525000000 КПП 352501001"), arial(6)},
                            {QStringLiteral("ИСХ. № ________ ОТ ________"), arial(8)},
                            {QStringLiteral("НА № ________ ОТ ________"), arial(8)}});
    return finished(doc);
}

SealDocument quotedNameSeal()
{
    SealDocument doc = base(40);
    setCircle(doc, 19.5);
    doc.frameLine1Mm = 0.6;
    doc.frameGapMm = 0.5;
    doc.frameLine2Mm = 0.2;
    doc.topText = lines({{QStringLiteral("АКЦИОНЕРНОЕ ОБЩЕСТВО «ЗАРЯ»"), liberation(15)}, {Ogrn, arial(14)}});
    doc.bottomText = lines({{Town, arial(15)}, {Inn, arial(14)}});
    doc.centreOutlineMm = 0.4;
    doc.centreLineSpacingMm = 0.8;
    doc.centreText = lines({{QStringLiteral("«ЗАРЯ»"), liberation(12, true)}});
    return finished(doc);
}

} // namespace

const QList<SealTemplate> &sealTemplates()
{
    // Built once on the first call and returned by reference; each entry holds a key, a title, a
    // builder and an optional fourth string.
    static const QList<SealTemplate> list = {
        // The breve of Й in a long name keeps 0.28 mm from its letter at the size a 40 mm ring
        // allows: fine enough for polymer, not for rubber or flash.
        {QStringLiteral("round"), QStringLiteral("Круглая печать организации, 40 мм"), roundSeal,
         QStringLiteral("polymer")},
        {QStringLiteral("round-microtext"), QStringLiteral("Круглая печать с защитным микротекстом, 40 мм"),
         roundMicrotextSeal, QStringLiteral("polymer")},
        {QStringLiteral("documents"), QStringLiteral("Печать «Для документов», 38 мм"), documentsSeal,
         QStringLiteral("polymer")},
        {QStringLiteral("oval"), QStringLiteral("Овальная печать, 45 × 30 мм"), ovalSeal},
        {QStringLiteral("corner-stamp"), QStringLiteral("Угловой штамп, 60 × 40 мм"), cornerStamp},
        {QStringLiteral("triangle"), QStringLiteral("Треугольная печать, 45 мм"), triangleSeal},
        {QStringLiteral("personal"), QStringLiteral("Личный штамп, 40 × 15 мм"), personalStamp},
        // Office stamps and the round seals below carry small type whose parts (the strokes of « and
        // », the circle of №, the parts of Ы) stand closer than rubber holds: made in polymer.
        {QStringLiteral("sole-trader"), QStringLiteral("Печать индивидуального предпринимателя, 40 мм"), soleTraderSeal,
         QStringLiteral("polymer")},
        {QStringLiteral("quoted-name"), QStringLiteral("Круглая печать с названием в кавычках, 40 мм"), quotedNameSeal,
         QStringLiteral("polymer")},
        {QStringLiteral("certified-copy"), QStringLiteral("Штамп «Копия верна», 65 × 32 мм"), certifiedCopyStamp,
         QStringLiteral("polymer")},
        {QStringLiteral("paid"), QStringLiteral("Штамп «Оплачено», 60 × 22 мм"), paidStamp, QStringLiteral("polymer")},
        {QStringLiteral("received"), QStringLiteral("Штамп «Получено» с входящим номером, 55 × 30 мм"), receivedStamp,
         QStringLiteral("polymer")},
        {QStringLiteral("approval"), QStringLiteral("Гриф «Утверждаю», 65 × 32 мм"), approvalStamp,
         QStringLiteral("polymer")},
        {QStringLiteral("letterhead-corner"), QStringLiteral("Угловой штамп с ОГРН и КПП, 70 × 45 мм"),
         letterheadCornerStamp, QStringLiteral("polymer")},
    };
    return list;
}

std::optional<SealDocument> buildTemplate(const QString &name)
{
    // Linear search; the first entry with the key wins, and an unknown key gives nullopt.
    for (const SealTemplate &t : sealTemplates()) {
        if (t.name == name)
            return t.build();
    }
    // Reached only when no entry has the key.
    return std::nullopt;
}

} // namespace velunor
