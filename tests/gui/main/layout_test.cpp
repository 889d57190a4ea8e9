// The panels must fit the pages of a main window of about 900 × 650. With VELUNOR_GRAB_DIR set,
// each panel is also saved there as a picture for a look by eye.
#include "document/sealdocument.h"
#include "gui/centre/centrepicturepanel.h"
#include "gui/centre/centretextpanel.h"
#include "gui/ringlines/anglequotesbox.h"
#include "gui/shape/subpicturegroup.h"
#include "gui/strings/ringtextpanel.h"

#include <QDir>
#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace velunor;

namespace {

constexpr QSize PageContent(880, 540);

void lookAt(QWidget *w, const QString &name)
{
    w->resize(w->sizeHint().expandedTo(w->minimumSizeHint()));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QString dir = qEnvironmentVariable("VELUNOR_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

TEST(PanelLayout, PagesFitTheWindow)
{
    SealDocument doc;
    doc.topText.setPlainText(QStringLiteral("ООО «РОМАШКА» * г. МОСКВА *"));
    doc.bottomText.setPlainText(QStringLiteral("ОГРН 1234567890123"));
    doc.centreText.setPlainText(QStringLiteral("Для\nдокументов"));

    RingTextPanel ring(doc);
    EXPECT_LE(ring.minimumSizeHint().width(), PageContent.width());
    EXPECT_LE(ring.sizeHint().width(), PageContent.width());
    EXPECT_LE(ring.minimumSizeHint().height(), PageContent.height());
    ring.resize(PageContent);
    ring.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ring));
    if (!qEnvironmentVariableIsEmpty("VELUNOR_GRAB_DIR"))
        ring.grab().save(QDir(qEnvironmentVariable("VELUNOR_GRAB_DIR")).filePath(QStringLiteral("strings.png")));

    // The page "Центр": the text on the left, the pictures on the right.
    QWidget centre;
    auto *layout = new QHBoxLayout(&centre);
    layout->addWidget(new CentreTextPanel(doc, &centre), 1);
    layout->addWidget(new CentrePicturePanel(doc, &centre));
    EXPECT_LE(centre.minimumSizeHint().width(), PageContent.width());
    EXPECT_LE(centre.minimumSizeHint().height(), PageContent.height());
    centre.resize(PageContent);
    centre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&centre));
    if (!qEnvironmentVariableIsEmpty("VELUNOR_GRAB_DIR"))
        centre.grab().save(QDir(qEnvironmentVariable("VELUNOR_GRAB_DIR")).filePath(QStringLiteral("centre.png")));

    // "Подрисунок" shares the page "Форма" with the outline and frame panels.
    SubPictureGroup sub(doc);
    EXPECT_LE(sub.sizeHint().width(), 440);
    EXPECT_LE(sub.sizeHint().height(), 260);
    lookAt(&sub, QStringLiteral("subpicture"));

    AngleQuotesBox quotes(doc, {});
    lookAt(&quotes, QStringLiteral("anglequotes"));
}

} // namespace
