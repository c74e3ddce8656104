// The plot's face set without Qt Gui (platform/plot_face.h) paints exactly
// the pixels and advances exactly the widths that Qt's painter and metrics
// give the raster canvas's font, for every character it covers and for the
// texts a plot writes.

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <locale.h>

#include "platform/plot_face.h"
#include "platform/plot_text.h"
#include "platform/raster_canvas.h"
#include "platform/window_font.h"
#include "window_test_main.h"

namespace kurvolat {
namespace {

// A text as set: its cell's width and the pixels it paints, from the cell's corner.
struct Setting {
    int width = 0;
    std::set<std::pair<int, int>> pixels;

    friend bool operator==(const Setting&, const Setting&) = default;
};

std::string Describe(const Setting& setting) {
    std::string text = "width " + std::to_string(setting.width) + ", pixels";
    for (const auto& [x, y] : setting.pixels) text += " " + std::to_string(x) + ":" + std::to_string(y);
    return text;
}

std::string Utf8(char32_t character) { return QString::fromUcs4(&character, 1).toStdString(); }

class PlotFaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { face_ = PlotFace::Open(kPlotFontFile).release(); }
    static void TearDownTestSuite() {
        delete face_;
        face_ = nullptr;
    }

    // The text as the raster canvas has Qt draw it: black on a white cell,
    // with room around it for glyphs that reach out of the cell.
    Setting ByQt(const std::string& text) {
        const QString string = QString::fromStdString(text);
        const PlotText set(metrics_, string);
        constexpr int kMargin = 16;
        if (image_.width() < set.Width() + 2 * kMargin) {
            image_ = QImage(set.Width() + 2 * kMargin, metrics_.height() + 2 * kMargin, QImage::Format_RGB32);
        }
        image_.fill(Qt::white);
        {
            QPainter painter(&image_);
            painter.setFont(font_);
            painter.setPen(Qt::black);
            set.Draw(painter, QPointF(kMargin, kMargin));
        }
        Setting setting{set.Width(), {}};
        const int width = set.Width() + 2 * kMargin;
        for (int y = 0; y < image_.height(); ++y) {
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): QImage gives its rows as bytes.
            const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (row[x] == qRgb(255, 255, 255)) continue;
                EXPECT_EQ(row[x], qRgb(0, 0, 0)) << text << " is blended";
                setting.pixels.emplace(x - kMargin, y - kMargin);
            }
        }
        return setting;
    }

    static Setting ByFace(const std::string& text) {
        Setting setting{face_->Width(text), {}};
        face_->Ink(text, [&setting](PlotFace::Point point) { setting.pixels.emplace(point.x, point.y); });
        return setting;
    }

    void ExpectSetAlike(const std::string& text) {
        ASSERT_TRUE(face_->Covers(text)) << text;
        const Setting qt = ByQt(text);
        const Setting face = ByFace(text);
        EXPECT_EQ(face, qt) << '"' << text << "\"\n Qt:   " << Describe(qt) << "\n face: " << Describe(face);
    }

    static PlotFace* face_;
    QFont font_ = RasterCanvas::PlotFont();
    QFontMetrics metrics_{font_};
    QImage image_;
};

PlotFace* PlotFaceTest::face_ = nullptr;

TEST_F(PlotFaceTest, LineMetricsAreQts) {
    ASSERT_NE(face_, nullptr) << kPlotFontFile;
    EXPECT_EQ(face_->Ascent(), metrics_.ascent());
    EXPECT_EQ(face_->Height(), metrics_.height());
}

// Every character of the face that it covers, alone. The face covers the
// blocks the program writes in, whole.
TEST_F(PlotFaceTest, EveryCoveredCharacterAlone) {
    ASSERT_NE(face_, nullptr);
    std::vector<char32_t> covered;
    for (char32_t character = 0x20; character < 0x30000; ++character) {
        if (character >= 0xd800 && character < 0xe000) continue;
        if (face_->Covers(Utf8(character))) covered.push_back(character);
    }
    const auto covers = [&covered](char32_t first, char32_t last) {
        for (char32_t character = first; character <= last; ++character) {
            if (QChar::isPrint(character) &&
                std::find(covered.begin(), covered.end(), character) == covered.end()) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(covers(0x20, 0x7e)) << "ASCII";
    EXPECT_TRUE(covers(0xa0, 0x17f)) << "Latin-1 and Latin Extended-A";
    EXPECT_TRUE(covers(0x391, 0x3a9)) << "Greek capitals";
    EXPECT_TRUE(covers(0x3b1, 0x3c9)) << "Greek small letters";
    EXPECT_TRUE(covers(0x410, 0x44f)) << "Cyrillic";
    for (const char32_t sign : {U'−', U'·', U'×', U'÷', U'√', U'π', U'²', U'³', U'|', U'–', U'…'}) {
        EXPECT_TRUE(covers(sign, sign)) << Utf8(sign);
    }
    // Qt sets this one as nothing at all, and the combining marks on the
    // glyph before them; neither is for the face alone.
    EXPECT_FALSE(face_->Covers("\uFFFC"));
    EXPECT_FALSE(face_->Covers("e\u0301"));
    // Characters that a fallback face draws.
    EXPECT_FALSE(face_->Covers("∛"));
    EXPECT_FALSE(face_->Covers("中"));
    for (const char32_t character : covered) ExpectSetAlike(Utf8(character));
}

// The texts of a plot: number labels, scales, captions with kerning pairs,
// ligatures and words apart, and scripts side by side in one word.
TEST_F(PlotFaceTest, TextsOfAPlot) {
    ASSERT_NE(face_, nullptr);
    const char* const texts[] = {
        "-0,0005",
        "1E-10",
        "−2,5",
        "0",
        "10",
        "1000000",
        "3,14159",
        "1E+300",
        "-1,25E-7",
        "x",
        "f(x)",
        "y = 3·sin x",
        "t in s",
        "  zwei  Leerzeichen ",
        " ",
        "AV",
        "Te",
        "To",
        "Ty",
        "LT",
        "P.",
        "VA",
        "Yo",
        "Wolf",
        "WAVE",
        "AVAVAV",
        "Kaffee",
        "fi",
        "ff",
        "ffi",
        "fl",
        "Strecke s in m",
        "Geschwindigkeit v in m/s",
        "Fläche",
        "Größe",
        "Œuvre",
        "x² + y³",
        "√2",
        "π·r²",
        "2×3÷4",
        "|x|",
        "αV",
        "Vα",
        "(α)",
        "ΑΤΑ",
        "ΤαV",
        "Γ.",
        "ГА",
        "Vя",
        "AΛ",
        "ΛA",
        "«Text»",
        "„Zitat“",
        "T‐Tag",
    };
    for (const char* text : texts) ExpectSetAlike(text);
}

// Every pair of the characters a caption most likely holds, for kerning
// and ligatures between them.
TEST_F(PlotFaceTest, EveryPairOfLatinAndGreek) {
    ASSERT_NE(face_, nullptr);
    std::vector<std::string> characters;
    for (char32_t character = 0x21; character <= 0x17f; ++character) {
        if (face_->Covers(Utf8(character))) characters.push_back(Utf8(character));
    }
    for (char32_t character = 0x391; character <= 0x3c9; ++character) {
        if (face_->Covers(Utf8(character))) characters.push_back(Utf8(character));
    }
    for (const char* sign : {"−", "·", "×", "÷", "√"}) characters.emplace_back(sign);
    for (const std::string& first : characters) {
        for (const std::string& second : characters) {
            const std::string pair = first + second;
            const Setting qt = ByQt(pair);
            const Setting face = ByFace(pair);
            if (face != qt) {
                ADD_FAILURE() << '"' << pair << "\"\n Qt:   " << Describe(qt)
                              << "\n face: " << Describe(face);
            }
        }
    }
}

// Run again under a Turkish and a Romanian locale (tests/CMakeLists.txt),
// whose languages the face has forms of its own for, which Qt's shaping
// takes from the locale: no "fi" ligature in Turkish, "ş" as "ș" in Romanian.
TEST_F(PlotFaceTest, FormsOfTheLocalesLanguage) {
    ASSERT_NE(face_, nullptr);
    const char* const wanted = std::getenv("KURVOLAT_TEST_LOCALE");
    if (wanted == nullptr) GTEST_SKIP() << "only for the runs under a locale";
    const locale_t locale = ::newlocale(LC_ALL_MASK, wanted, nullptr);
    if (locale == nullptr) GTEST_SKIP() << wanted << " is not installed (localedef makes it)";
    ::freelocale(locale);
    for (const char* text : {"fi", "ffi", "Kaffee", "şŞţŢ", "fişier", "İstanbul ıi"}) ExpectSetAlike(text);
}

}  // namespace
}  // namespace kurvolat
