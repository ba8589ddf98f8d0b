// test-labels: gui
// test-app: gui
// The Windows faces stored forms name are drawn in their installed
// metric-compatible stand-ins (scripts/install-deps installs the Liberation
// faces), so text keeps the width it was laid out for; a face that is
// installed is drawn as itself.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include "platform/graphics/font.h"
#include "platform/graphics/font_faces.h"

using namespace platform;

namespace {

TEST(FontFaces, WindowsFacesAreDrawnInTheirMetricCompatibleStandIns)
{
    struct Case {
        const char* stored;
        const char* drawn;
    };
    const Case cases[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"DejaVu Sans", "DejaVu Sans"}, // installed: drawn as itself
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QFontDatabase::hasFamily(c.drawn)) << c.drawn << " is not installed: run scripts/install-deps";
        TFont font;
        font.SetName(c.stored);
        font.SetHeight(-19);
        const QFont drawn = font.ToQFont();
        EXPECT_EQ(QFontInfo(drawn).family().toStdString(), c.drawn) << c.stored;
        // The same advances as the stand-in asked for by its own name.
        QFont direct(QString::fromLatin1(c.drawn));
        direct.setPixelSize(19);
        direct.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
        direct.setHintingPreference(QFont::PreferFullHinting);
        const QString text = QStringLiteral("Now processing WAV file !");
        EXPECT_EQ(QFontMetrics(drawn).horizontalAdvance(text), QFontMetrics(direct).horizontalAdvance(text))
            << c.stored;
        // The font keeps its stored name (the font dialog and the writer read it back).
        EXPECT_EQ(drawn.family().toStdString(), c.stored);
    }
}

TEST(FontFaces, AnUnknownFaceIsAskedForAlone)
{
    EXPECT_EQ(FontFamilies("Some Face"), QStringList{"Some Face"});
    EXPECT_EQ(FontFamilies("Arial"), (QStringList{"Arial", "Liberation Sans"}));
}

} // namespace
