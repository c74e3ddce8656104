// Reads the plot's captions and value labels back with Tesseract, as a
// stand-in for a person reading the window: a caption whose letters run
// together or whose spaces vanish comes back with other words.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_plot_inputs.h"
#include "offscreen_gui.h"
#include "platform/plot_text.h"
#include "platform/raster_canvas.h"
#include "platform/window_font.h"
#include "plot/frame.h"

namespace kurvolat {
namespace {

// White around each text, as on a page, so that the reader finds its edges.
constexpr int kMargin = 10;
// Between the labels put side by side into one row.
constexpr int kLabelGap = 25;

struct Text {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::string text;
};

// What a program prints, or an empty text when it is missing or fails.
QString Output(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return {};
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PlotTextOcrTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) {
            GTEST_SKIP() << "ImageMagick's convert (Debian's imagemagick) is missing";
        }
        const QString languages = Output(QStringLiteral("tesseract"), {QStringLiteral("--list-langs")});
        if (!languages.split(QLatin1Char('\n')).contains(QStringLiteral("deu"))) {
            GTEST_SKIP() << "tesseract with its German data (Debian's tesseract-ocr-deu) is missing";
        }
        ASSERT_TRUE(folder_.isValid());
    }

    // The window's picture of a frame.
    static QImage Picture(const FakePlotInputs& inputs) {
        RasterCanvas canvas(RasterCanvas::PlotFont());
        DrawFrame(canvas, inputs);
        // A deep copy: the canvas's image is a view of its pixels.
        return canvas.Image().copy();
    }

    // The cells of `texts` cut out of `picture` and set side by side on
    // white, each from one column left of its cell, where its glyphs start.
    static QImage Row(const QImage& picture, const std::vector<Text>& texts) {
        const QFontMetrics metrics(RasterCanvas::PlotFont());
        std::vector<QRect> cells;
        int width = 2 * kMargin - kLabelGap;
        for (const Text& text : texts) {
            const int cell_width = PlotText(metrics, QString::fromStdString(text.text)).Width();
            cells.emplace_back(static_cast<int>(text.left) - kPlotGlyphShift, static_cast<int>(text.top),
                               cell_width + kPlotGlyphShift, metrics.height());
            width += cells.back().width() + kLabelGap;
        }
        QImage row(width, metrics.height() + 2 * kMargin, QImage::Format_RGB32);
        row.fill(Qt::white);
        QPainter painter(&row);
        int x = kMargin;
        for (const QRect& cell : cells) {
            painter.drawImage(QPoint(x, kMargin), picture.copy(cell));
            x += cell.width() + kLabelGap;
        }
        return row;
    }

    // What Tesseract reads in `image`, twice enlarged and slightly blurred
    // as a text on paper looks, taken as a single line.
    std::string Read(const QImage& image) {
        const QString cut = folder_.filePath(QStringLiteral("cut.png"));
        const QString enlarged = folder_.filePath(QStringLiteral("enlarged.png"));
        if (!image.save(cut)) return "(not saved)";
        Output(QStringLiteral("convert"), {cut, QStringLiteral("-scale"), QStringLiteral("200%"),
                                           QStringLiteral("-blur"), QStringLiteral("0x1"), enlarged});
        const QString read = Output(QStringLiteral("tesseract"),
                                    {enlarged, QStringLiteral("-"), QStringLiteral("--psm"),
                                     QStringLiteral("7"), QStringLiteral("-l"), QStringLiteral("deu")});
        return read.simplified().toStdString();
    }

    QTemporaryDir folder_;
};

std::int64_t Chars(const std::string& text) {
    std::int64_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    return count;
}

// Each caption where the frame puts it: the x caption ending near the arrow
// of the x axis, over the tick marks when it is long, and the y caption
// beside the top of the y axis or ending left of it.
TEST_F(PlotTextOcrTest, CaptionsReadAsTyped) {
    struct Case {
        int layout;
        bool x_axis;  // the x caption, else the y caption
        std::string caption;
    };
    const Case cases[] = {
        {0, false, "Weg s in m"},  {0, true, "Zeit t in s"},   {3, true, "Abstand x"},
        {1, true, "Kraft F in N"}, {2, false, "Kraft F in N"}, {0, true, "Höhe h in cm"},
    };
    for (const Case& c : cases) {
        FakePlotInputs inputs;
        inputs.layout = c.layout;
        (c.x_axis ? inputs.x_caption : inputs.y_caption) = c.caption;
        const QImage picture = Picture(inputs);
        const std::int64_t n = Chars(c.caption);
        const std::int64_t y0 = c.layout == 1 || c.layout == 3 ? 400 : 780;
        const Text text = c.x_axis ? Text{995 - 5 * n, y0 - 20, c.caption}
                                   : Text{c.layout >= 2 ? 490 - 5 * n : 40, 0, c.caption};
        EXPECT_EQ(Read(Row(picture, {text})), c.caption) << "layout " << c.layout;
    }
}

// A row of value labels, each label cut from its place and set beside the
// previous one: the x labels of "1 Quadrant". (Tesseract itself misses short
// minus signs and commas of labels that a person reads well, so rows with
// them are left to the pixel tests of the frame.)
TEST_F(PlotTextOcrTest, LabelRowsReadAsWritten) {
    struct Case {
        int layout;
        std::string scale;
        std::string row;
    };
    const Case cases[] = {
        {0, "1", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18"},
    };
    for (const Case& c : cases) {
        FakePlotInputs inputs;
        inputs.layout = c.layout;
        inputs.separator = ',';
        inputs.x_scale = c.scale;
        const std::int64_t first_column = c.layout >= 2 ? 50 : 80;
        const std::int64_t y0 = c.layout == 1 || c.layout == 3 ? 400 : 780;
        std::vector<Text> labels;
        const QStringList words = QString::fromStdString(c.row).split(QLatin1Char(' '));
        for (qsizetype k = 0; k < words.size(); ++k) {
            labels.push_back({first_column + 50 * k - 5, y0 + 15, words[k].toStdString()});
        }
        EXPECT_EQ(Read(Row(Picture(inputs), labels)), c.row)
            << "layout " << c.layout << ", scale " << c.scale;
    }
}

}  // namespace
}  // namespace kurvolat
