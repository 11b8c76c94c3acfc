/*
 * Checks the pages and pictures carried in the library's resources under :/tw30plus.dll/, and the
 * picture strips kept under TW_RESOURCES_DIR. Pages are read as text through one helper and
 * searched for the parts that matter, while pictures are decoded with Qt, so a broken file fails
 * as well as a missing one. The tests share no state and do not depend on their order.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPolygon>
#include <QRegion>
#include <QRegularExpression>

#include "library/windows/SplashOutline.h"

namespace {

// A missing resource comes back as empty text, on which a check that something is absent would
// pass, so callers first assert that the page is not empty.
QString page(const QString& name) {
    QFile file(":/tw30plus.dll/" + name);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

TEST(LibraryResources, BlankPageIsEmptyAndUntitled) {
    const QString html = page("blank.htm");
    ASSERT_FALSE(html.isEmpty());
    EXPECT_FALSE(html.contains("<title", Qt::CaseInsensitive));
    EXPECT_TRUE(html.contains("oncontextmenu=\"return false\""));
    EXPECT_TRUE(html.contains("charset=\"UTF-8\"", Qt::CaseInsensitive));
}

TEST(LibraryResources, HomePageLinksToItsTwoCommandsInOrder) {
    const QString html = page("gohome.htm");
    ASSERT_FALSE(html.isEmpty());
    EXPECT_TRUE(html.contains("<title>Welcome to Tidewake III</title>"));
    EXPECT_TRUE(html.contains("oncontextmenu=\"return false\""));
    EXPECT_TRUE(html.contains("charset=\"UTF-8\"", Qt::CaseInsensitive));

    QStringList links;
    const QRegularExpression anchor("<a href=\"([^\"]*)\">([^<]*)</a>");
    // Matches come in page order, so comparing the whole list below checks the order of the links
    // as well as their targets and captions.
    for (auto it = anchor.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        links << m.captured(1) + " " + m.captured(2);
    }
    EXPECT_EQ(links, (QStringList{"tic:browser_ver.history Version history",
                                  "tic:bug.report Bug Report"}));

    // Every picture the page shows is carried by the library.
    const QRegularExpression picture("src=\"res://tw30plus.dll/([^\"]*)\"");
    int pictures = 0;
    for (auto it = picture.globalMatch(html); it.hasNext(); ++pictures) {
        const QString name = it.next().captured(1);
        EXPECT_FALSE(QImage(":/tw30plus.dll/" + name).isNull()) << name.toStdString();
    }
    // Without this count the loop would also pass on a page whose picture addresses no longer
    // match the pattern.
    EXPECT_EQ(pictures, 2);
}

TEST(LibraryResources, MakersLogoIsARealGif) {
    QImageReader reader(":/tw30plus.dll/gifs/hvnlogo.gif");
    EXPECT_EQ(reader.format(), QByteArray("gif"));
    const QImage logo = reader.read();
    EXPECT_EQ(logo.size(), QSize(100, 100));
}

TEST(LibraryResources, SplashPictureIsOpaqueExactlyInsideTheOutline) {
    const QImage picture(":/tw30plus.dll/custom/rid_splash");
    ASSERT_FALSE(picture.isNull());
    // A twip is 1/1440 inch, so 15 twips per pixel is the scale of a 96 dpi screen: 1440 / 96 =
    // 15.
    const QRegion outline(QPolygon(tw::library::SplashOutline::scaled(1.0, 1.0, 15, 15)),
                          Qt::OddEvenFill);
    // The loop below visits picture pixels only, so a part of the outline beyond the picture's
    // edge has to be caught here.
    EXPECT_TRUE(QRect(QPoint(0, 0), picture.size()).contains(outline.boundingRect()));
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool opaque = qAlpha(picture.pixel(x, y)) > 0;
            if (opaque != outline.contains(QPoint(x, y))) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(LibraryResources, IconLoads) {
    EXPECT_FALSE(QImage(":/tw30plus.dll/custom/rid_icon").isNull());
}

TEST(ProgramResources, ActivityStripsHoldWholeFrames) {
    struct Strip {
        const char* name;
        int frames;
        int size;
    };
    const QList<Strip> strips{
        {"rid_download", 10, 16}, {"rid_normal", 49, 26}, {"rid_busy", 40, 16}};
    for (const Strip& s : strips) {
        const QImage image(QStringLiteral(TW_RESOURCES_DIR "/browser/") + s.name + ".png");
        // Frames lie side by side: rid_normal must be 49 * 26 = 1274 pixels wide and 26 high. A
        // file that fails to load has size 0 by 0 and fails here too.
        EXPECT_EQ(image.size(), QSize(s.frames * s.size, s.size)) << s.name;
    }
    EXPECT_FALSE(QImage(QStringLiteral(TW_RESOURCES_DIR "/browser/rid_starmarble.png")).isNull());
    EXPECT_EQ(QImage(QStringLiteral(TW_RESOURCES_DIR "/browser/icon.png")).size(), QSize(64, 64));
}

}  // namespace
