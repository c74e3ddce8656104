/*
 * Encodes small pictures with EncodePng, reads them back through Qt's own PNG reader and compares
 * pixels, texts and resolution. The bit depth and colour type are taken from the raw header bytes
 * instead, since a decoded QImage no longer tells how the file stored them.
 */
#include "platform/png_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>

#include <string>
#include <utility>
#include <vector>

namespace kurvolat {
namespace {

// The bit depth and colour type of a PNG file, from its header chunk.
std::pair<int, int> DepthAndType(const QByteArray& png) {
    // Eight bytes of signature, eight of chunk length and type and eight of width and height come
    // first, which puts the depth at 24 and the colour type at 25.
    return {static_cast<unsigned char>(png.at(24)), static_cast<unsigned char>(png.at(25))};
}

QImage Read(const QByteArray& png) {
    QImage image;
    // A failed load does not stop the test; the null image returned then fails the comparisons
    // that follow.
    EXPECT_TRUE(image.loadFromData(png, "png"));
    return image;
}

bool SamePixels(const QImage& a, const QImage& b) {
    // Both sides go to one format first, because a palette file may load in another format than
    // the picture it was made from.
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

// A picture of `colours` distinct colours in stripes one pixel wide; the
// width is no multiple of 8, so the last byte of a row is cut short.
QImage Stripes(int colours, QImage::Format format = QImage::Format_RGB32) {
    QImage image(1001, 3, format);
    for (int x = 0; x < image.width(); ++x) {
        const int colour = x % colours;
        // Red holds the low byte and green the rest, so colour 256 becomes (0, 1, 128) and stays
        // distinct from colour 0.
        for (int y = 0; y < image.height(); ++y) image.setPixel(x, y, qRgb(colour & 0xff, colour >> 8, 128));
    }
    return image;
}

TEST(EncodePng, FewestBitsThatHoldTheColours) {
    struct Case {
        const char* name;
        QImage picture;
        int depth;
        int type;
    };
    QImage translucent = Stripes(2, QImage::Format_ARGB32);
    // Three colours would fit a palette, but one alpha of 40 is enough to demand colour type 6.
    translucent.setPixel(5, 1, qRgba(10, 20, 30, 40));
    QImage indexed(9, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    indexed.fill(1);
    // Type 3 is a palette, 2 plain RGB and 6 RGB with alpha. The counts sit on both sides of each
    // limit: 16 colours still fit 4 bits, 17 need 8, and 257 exceed the largest palette.
    const Case cases[] = {
        {"black on white", Stripes(2), 1, 3},      {"one colour", QImage(Stripes(1)), 1, 3},
        {"sixteen colours", Stripes(16), 4, 3},    {"seventeen colours", Stripes(17), 8, 3},
        {"a palette of 256", Stripes(256), 8, 3},  {"more than 256", Stripes(257), 8, 2},
        {"a pixel not opaque", translucent, 8, 6}, {"a picture in another format", indexed, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray png = EncodePng(c.picture, {});
        EXPECT_EQ(DepthAndType(png), std::make_pair(c.depth, c.type));
        EXPECT_TRUE(SamePixels(Read(png), c.picture));
    }
}

TEST(EncodePng, TextsReadBackAsWritten) {
    const std::string long_latin1(5000, 'a');
    std::string long_utf8;
    for (int i = 0; i < 2000; ++i) long_utf8 += "Δ";
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Software", "Kurvolat 1.0"},  {"x-Achse", "Zeit in s²"},  // Latin-1
        {"y-Achse", "Δs in m"},                                    // beyond Latin-1
        {"Wertetabelle", long_latin1}, {"Title", long_utf8},      {"Leer", ""},
    };
    const QImage read = Read(EncodePng(Stripes(2), texts));
    for (const auto& [key, text] : texts) {
        EXPECT_EQ(read.text(QString::fromStdString(key)).toStdString(), text) << key;
    }
}

TEST(EncodePng, KeepsTheResolution) {
    QImage picture = Stripes(2);
    // The two values differ so that swapped axes would show.
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(2000);
    const QImage read = Read(EncodePng(picture, {}));
    EXPECT_EQ(read.dotsPerMeterX(), 3780);
    EXPECT_EQ(read.dotsPerMeterY(), 2000);
}

}  // namespace
}  // namespace kurvolat
