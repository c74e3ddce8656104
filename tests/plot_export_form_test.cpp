// Saving, copying and printing the plot window's picture, and how the
// window hands its picture to the screen.

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include <unistd.h>
#include <string>
#include <vector>

#include "function/keypad_form.h"
#include "mainwindow/main_form.h"
#include "modal_dialog.h"
#include "plot/picture_dialog.h"
#include "plot/plot_export.h"
#include "plot/plot_form.h"
#include "program_fixture.h"

namespace kurvolat {
namespace {

int CountDifferences(const QImage& a, const QImage& b) {
    int differences = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) ++differences;
        }
    }
    return differences;
}

// A paint device that hands everything to a painter on an image without
// anti-aliasing, whatever hints its user sets: Qt's SVG renderer always
// smooths what it draws.
class AliasedDevice final : public QPaintDevice {
public:
    explicit AliasedDevice(QImage& image) : engine_(image) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return engine_.image.width();
            case PdmHeight: return engine_.image.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 96;
            case PdmDepth: return 32;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(QImage& target) : QPaintEngine(AllFeatures), image(target) {}
        bool begin(QPaintDevice*) override { return painter.begin(&image); }
        bool end() override { return painter.end(); }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& changed) override {
            pen = changed.pen();
            brush = changed.brush();
            transform = changed.transform();
        }
        void drawPath(const QPainterPath& path) override {
            Prepare();
            painter.drawPath(path);
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
            Prepare();
            if (mode == PolylineMode) {
                painter.drawPolyline(points, count);
            } else {
                painter.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
            }
        }
        void drawRects(const QRectF* rects, int count) override {
            Prepare();
            painter.drawRects(rects, count);
        }
        void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override {
            Prepare();
            painter.drawPixmap(r, pixmap, source);
        }

        QImage& image;

    private:
        void Prepare() {
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
            painter.setPen(pen);
            painter.setBrush(brush);
            painter.setTransform(transform);
        }

        QPainter painter;
        QPen pen;
        QBrush brush;
        QTransform transform;
    };

    mutable Engine engine_;
};

// An SVG drawn back at its own size on white, without anti-aliasing. Its
// texts are drawn from their attributes in their font made aliased and
// hinted, as the plot's font is: Qt's SVG renderer draws glyphs as filled
// outlines.
QImage Rasterised(const QByteArray& svg) {
    struct Text {
        QPointF at;
        QFont font;
        QString text;
    };
    std::vector<Text> texts;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("text")) continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        QFont font(attributes.value(QLatin1String("font-family")).toString());
        font.setPixelSize(attributes.value(QLatin1String("font-size")).toInt());
        font.setStyleStrategy(QFont::NoAntialias);
        font.setHintingPreference(RasterCanvas::PlotFont().hintingPreference());
        const QPointF at(attributes.value(QLatin1String("x")).toDouble(),
                         attributes.value(QLatin1String("y")).toDouble());
        texts.push_back({at, font, reader.readElementText(QXmlStreamReader::IncludeChildElements)});
    }
    QString without_texts = QString::fromUtf8(svg);
    without_texts.remove(QRegularExpression(QStringLiteral("<text[^>]*>.*?</text>"),
                                            QRegularExpression::DotMatchesEverythingOption));
    QSvgRenderer renderer(without_texts.toUtf8());
    QImage image(renderer.viewBox().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        AliasedDevice device(image);
        QPainter painter(&device);
        renderer.render(&painter);
    }
    QPainter painter(&image);
    painter.setPen(Qt::black);
    for (const Text& text : texts) {
        painter.setFont(text.font);
        painter.drawText(text.at, text.text);
    }
    return image;
}

// The texts of the SVG's text elements; fails the test on bad XML.
std::vector<std::string> SvgTexts(const QByteArray& svg) {
    std::vector<std::string> texts;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("text")) {
            texts.push_back(
                reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString());
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// What one of poppler's tools (pdftotext, pdfinfo) says about a PDF; empty
// without the tool.
QString Poppler(const char* tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QString::fromUtf8(tool));
    if (program.isEmpty()) return {};
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

class PlotExportTest : public ProgramTest {
public:
    void UseGermanSeparator() {
        decimal_separator = ',';
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }

    // Three value pairs, x scale 0,5 under a German locale.
    void PlotTable() {
        UseGermanSeparator();
        Form1->Edit1->SetText("Zeit");
        Form1->Edit2->SetText("Weg");
        Form1->Edit3->SetText("0,5");
        Form1->ValueTableBox(0)->SetText("1");
        Form1->ValueTableBox(13)->SetText("1");
        Form1->ValueTableBox(1)->SetText("3,5");
        Form1->ValueTableBox(14)->SetText("2");
        Form1->ValueTableBox(3)->SetText("7");
        Form1->ValueTableBox(16)->SetText("12");
        Click(Form1->Button1);
        Form3->Timer1Timer();
    }

    // f(x) = x in "4 Quadranten", x scale 0,5 under a German locale.
    void PlotFunction() {
        UseGermanSeparator();
        Form1->Edit3->SetText("0,5");
        PlotIdentity("x-Werte", "f(x)-Werte");
    }

    // f(x) = x in "4 Quadranten" with captions of several words, long enough
    // to reach the tick marks and the arrowhead of the y axis.
    void PlotLongCaptions() { PlotIdentity("Zeit t in s seit dem Start", "Weg s in m"); }

    void PlotIdentity(const char* x_caption, const char* y_caption) {
        Form1->Edit1->SetText(x_caption);
        Form1->Edit2->SetText(y_caption);
        PlotX();
    }

    QString PathOf(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder;
};

TEST_F(PlotExportTest, PngIsTheWindowsPictureWithItsDescription) {
    PlotTable();
    const QString path = PathOf("Diagramm.png");
    Form3->SavePicture(path);
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    const QImage saved = reader.read();
    ASSERT_EQ(saved.size(), QSize(1014, 814));
    EXPECT_EQ(CountDifferences(saved, Form3->Picture()), 0);
    // What the user sees, on a screen that shows the raster itself.
    if (Form3->devicePixelRatioF() == 1 && Form3->ViewScale() == 1) {
        EXPECT_EQ(CountDifferences(saved, Form3->DrawingArea().grab().toImage()), 0);
    }
    EXPECT_EQ(saved.text(QStringLiteral("Software")), QStringLiteral("Kurvolat 1.0"));
    EXPECT_EQ(saved.text(QStringLiteral("Title")), QStringLiteral("Wertetabelle"));
    EXPECT_EQ(saved.text(QStringLiteral("Wertetabelle")), QStringLiteral("(1; 1) (3,5; 2) (7; 12)"));
    EXPECT_EQ(saved.text(QStringLiteral("x-Achse")), QStringLiteral("Zeit"));
    EXPECT_EQ(saved.text(QStringLiteral("y-Achse")), QStringLiteral("Weg"));
    EXPECT_EQ(saved.text(QStringLiteral("x-Skala")), QStringLiteral("0,5"));
    EXPECT_EQ(saved.text(QStringLiteral("y-Skala")), QStringLiteral("1"));
    EXPECT_EQ(saved.text(QStringLiteral("Quadranten")), QStringLiteral("1 Quadrant"));
    EXPECT_EQ(saved.text(QStringLiteral("Verbunden")), QStringLiteral("ja"));
}

TEST_F(PlotExportTest, PngOfAFunctionNamesItsDisplayLine) {
    PlotFunction();
    const QString path = PathOf("f.PNG");
    Form3->SavePicture(path);
    QImage saved(path);
    EXPECT_EQ(saved.text(QStringLiteral("Title")), QStringLiteral("f(x)=x"));
    EXPECT_TRUE(saved.text(QStringLiteral("Wertetabelle")).isEmpty());
    EXPECT_EQ(saved.text(QStringLiteral("Quadranten")), QStringLiteral("4 Quadranten"));
}

// One pass drawn back at 1014 x 814 is the raster's pass, pixel for pixel.
TEST_F(PlotExportTest, SvgHoldsTextsAndDrawsBackAsTheRaster) {
    struct Case {
        const char* name;
        void (PlotExportTest::*plot)();
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"table", &PlotExportTest::PlotTable, {"0,5", "1", "Zeit", "Weg", "0"}},
        {"function", &PlotExportTest::PlotFunction, {"0,5", "-0,5", "x-Werte", "f(x)-Werte", "0"}},
        {"long captions", &PlotExportTest::PlotLongCaptions, {"Zeit", "Start", "Weg", "m", "-7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (this->*c.plot)();
        const QString path = PathOf("Diagramm.svg");
        Form3->SavePicture(path);
        const QByteArray svg = ReadAll(path);
        const std::vector<std::string> texts = SvgTexts(svg);
        for (const std::string& text : c.texts) EXPECT_TRUE(Contains(texts, text)) << text;
        const QImage back = Rasterised(svg);
        ASSERT_EQ(back.size(), QSize(1014, 814));
        // One tick after opening: the window's picture is one pass.
        EXPECT_EQ(CountDifferences(back, Form3->Picture()), 0);
        Form3->close();
    }
}

TEST_F(PlotExportTest, PdfAndPrintHoldLabelsAndCaptions) {
    PlotFunction();
    const QString pdf = PathOf("Diagramm.pdf");
    Form3->SavePicture(pdf);
    EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF"));

    const QString printed = PathOf("Druck.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setPageOrientation(QPageLayout::Landscape);
    Form3->Export().Print(printer);

    for (const QString& path : {pdf, printed}) {
        const QString text = Poppler("pdftotext", {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (text.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
        for (const char* label : {"0,5", "-0,5", "x-Werte", "f(x)-Werte"}) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label << " in " << path.toStdString();
        }
    }
    // A4 landscape, named after the function.
    const QString info = Poppler("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +f\\(x\\)=x\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size: +842 x 595 pts \\(A4\\)"))))
        << info.toStdString();
}

// The pass ends at the failure: what it drew, and the failure line's text
// below the drawing area.
TEST_F(PlotExportTest, FailingPassExportsItsPartAndTheFailure) {
    Click(Form1->RadioButton2);  // nothing entered on the keypad
    Click(Form1->Button1);
    Form3->Timer1Timer();
    const std::string failure = Form3->FailureText();
    ASSERT_EQ(failure, "f(x) bei x = 0: Die Funktion ist leer oder unvollständig.");
    const QByteArray svg = Form3->Export().Svg();
    EXPECT_TRUE(Contains(SvgTexts(svg), failure));
    const QImage back = Rasterised(svg);
    ASSERT_EQ(back.size(), QSize(1014, 814 + PlotExport::kFailureBandHeight));
    EXPECT_EQ(CountDifferences(back.copy(0, 0, 1014, 814), Form3->Picture()), 0);
    EXPECT_EQ(back.pixelColor(30, 400), QColor(Qt::black));  // the frame was drawn
}

TEST_F(PlotExportTest, UnwritablePlaceShowsWhyAndLeavesNoFile) {
    PlotTable();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Ordner.png")));
    const QString locked = PathOf("gesperrt");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("gesperrt")));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    struct Case {
        QString path;
        const char* reason;
    };
    std::vector<Case> cases = {
        {PathOf("fehlt/Diagramm.png"), "Den Ordner gibt es nicht."},
        {PathOf("Ordner.png"), "An dieser Stelle ist ein Ordner."},
    };
    // The superuser may write anywhere.
    if (geteuid() != 0)
        cases.push_back({locked + QStringLiteral("/Diagramm.svg"), "Keine Berechtigung zum Schreiben."});
    for (const Case& c : cases) {
        presenter.messages.clear();
        EXPECT_FALSE(application.RunGuarded([&] { Form3->SavePicture(c.path); }));
        ASSERT_EQ(presenter.messages.size(), 1U);
        EXPECT_EQ(presenter.messages[0].text, "Das Bild konnte nicht gespeichert werden.\rDatei: " +
                                                  c.path.toStdString() + "\rGrund: " + c.reason);
        EXPECT_EQ(presenter.messages[0].icon, MessageIcon::Error);
        EXPECT_FALSE(QFileInfo(c.path).isFile());
    }
    EXPECT_TRUE(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(PlotExportTest, CopyPutsImageAndSvgOnTheClipboard) {
    PlotTable();
    Form3->CopyClick();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(CountDifferences(qvariant_cast<QImage>(data->imageData()), Form3->Picture()), 0);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(Contains(SvgTexts(data->data(QStringLiteral("image/svg+xml"))), "Zeit"));
}

TEST_F(PlotExportTest, ContextMenuEntriesAndShortcuts) {
    const struct {
        const char* text;
        const char* keys;
    } entries[] = {
        {"Bild speichern …", "Ctrl+S"},        {"Bild kopieren", "Ctrl+C"},  {"Drucken …", "Ctrl+P"},
        {"Druckvorschau …", "Ctrl+Shift+P"},   {"Werte vorlesen", "Ctrl+L"}, {"Kurvendiskussion …", "Ctrl+K"},
        {"Ausgleichskurve …", "Ctrl+R"},       {"Diagramm anhören", "H"},    {"Anhören beenden", "Space"},
        {"Klang speichern …", "Ctrl+Shift+H"},
    };
    const QList<QAction*> actions = Form3->DrawingArea().actions();
    ASSERT_EQ(actions.size(), std::size(entries));
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const auto index = static_cast<qsizetype>(i);
        EXPECT_EQ(actions[index]->text(), QString::fromUtf8(entries[i].text));
        EXPECT_EQ(actions[index]->shortcut(), QKeySequence(QString::fromUtf8(entries[i].keys)));
    }
    EXPECT_EQ(Form3->DrawingArea().contextMenuPolicy(), Qt::ActionsContextMenu);

    // The keys work with the plot window active.
    PlotTable();
    QGuiApplication::clipboard()->clear();
    Form3->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
    QTest::keyClick(Form3, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
}

// A name longer than the file system takes is said beside the name, not only
// by a greyed-out button.
TEST_F(PlotExportTest, SaveDialogSaysWhenTheNameIsTooLong) {
    PlotFunction();
    QString label_long;
    QString label_short;
    WithModalDialog<QFileDialog>(
        [] { Form3->SaveClick(); },
        [&](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name != nullptr) {
                name->setText(QString(256, QLatin1Char('a')) + QStringLiteral(".png"));
                label_long = dialog.labelText(QFileDialog::FileName);
                name->setText(QString(251, QLatin1Char('a')) + QStringLiteral(".png"));
                label_short = dialog.labelText(QFileDialog::FileName);
            }
            dialog.reject();
        });
    EXPECT_EQ(label_long, QStringLiteral("Dateiname zu lang (höchstens 255 Byte):"));
    EXPECT_EQ(label_short, QStringLiteral("Dateiname:"));
}

// The preview shows one landscape page with the plot on it, drawn by the
// same pass that prints, and closing it prints nothing and says nothing.
TEST_F(PlotExportTest, PreviewShowsThePrintedPage) {
    PlotFunction();
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int pages = 0;
    int dark_pixels = 0;
    WithModalDialog<QPrintPreviewDialog>([] { Form3->PreviewClick(); },
                                         [&](QPrintPreviewDialog& dialog) {
                                             title = dialog.windowTitle();
                                             orientation = dialog.printer()->pageLayout().orientation();
                                             if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) {
                                                 pages = preview->pageCount();
                                                 preview->setZoomMode(QPrintPreviewWidget::FitInView);
                                                 const QImage shown = preview->grab().toImage();
                                                 for (int y = 0; y < shown.height(); ++y) {
                                                     for (int x = 0; x < shown.width(); ++x)
                                                         dark_pixels += qGray(shown.pixel(x, y)) < 64 ? 1 : 0;
                                                 }
                                             }
                                             dialog.reject();
                                         });
    EXPECT_EQ(title, QStringLiteral("Druckvorschau"));
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    EXPECT_EQ(pages, 1);
    // The axes, arrowheads, labels and the curve, a few hundred pixels at least.
    EXPECT_GT(dark_pixels, 300);
    EXPECT_TRUE(presenter.messages.empty());
}

// The timer goes on while the save dialog is open: a point entered then is
// drawn by the next tick. Cancelling the dialog saves nothing and says nothing.
TEST_F(PlotExportTest, TicksGoOnWhileTheSaveDialogIsOpen) {
    PlotTable();
    ASSERT_TRUE(Form3->Timer1->Enabled());
    const QPoint marker(30 + 9 * 50 * 2, 780 - 2 * 50);  // (9; 2) at x scale 0,5
    ASSERT_EQ(Form3->Picture().pixelColor(marker), QColor(Qt::white));
    bool drawn_while_open = false;
    QTimer::singleShot(100, [] {
        Form1->ValueTableBox(5)->SetText("9");
        Form1->ValueTableBox(18)->SetText("2");
    });
    QTimer::singleShot(1500, [&] {
        drawn_while_open = Form3->Picture().pixelColor(marker) == QColor(Qt::black);
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    const QStringList before = QDir(DefaultPictureFolder()).entryList(QDir::Files);
    Form3->SaveClick();
    EXPECT_TRUE(drawn_while_open);
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_EQ(QDir(DefaultPictureFolder()).entryList(QDir::Files), before);
}

// The window paints straight from the raster: a tick neither copies the
// picture nor hands the window a new one.
TEST_F(PlotExportTest, TicksHandThePictureOverWithoutACopy) {
    PlotTable();
    if (Form3->devicePixelRatioF() != 1 || Form3->ViewScale() != 1) {
        GTEST_SKIP() << "the sharp picture is shown on this screen";
    }
    const uchar* bits = Form3->DrawingArea().Image().constBits();
    EXPECT_EQ(bits, Form3->Picture().constBits());
    Form3->Timer1Timer();
    Form3->Timer1Timer();
    EXPECT_EQ(Form3->DrawingArea().Image().constBits(), bits);
    EXPECT_EQ(Form3->Picture().constBits(), bits);
}

// Run again with QT_SCALE_FACTOR=2 and 0.8 and on a screen too small for the
// window: the window shows the pass at the device's resolution and its own
// scale, and a saved PNG is still the 1014 x 814 raster.
TEST_F(PlotExportTest, ScaledScreenGetsTheSharpPicture) {
    PlotFunction();
    const qreal device_ratio = Form3->devicePixelRatioF();
    // Raster pixels per device pixel, on a screen too small for the window too.
    const qreal ratio = device_ratio * Form3->ViewScale();
    const QImage& shown = Form3->DrawingArea().Image();
    if (device_ratio == 1 && ratio == 1) {
        EXPECT_EQ(&shown, &Form3->Picture());
        return;
    }
    EXPECT_EQ(shown.devicePixelRatio(), device_ratio);
    EXPECT_EQ(shown.size(),
              QSize(static_cast<int>(std::ceil(1014 * ratio)), static_cast<int>(std::ceil(814 * ratio))));
    // The frame at the device's resolution: the tick of row 100 crosses
    // column 505 in "4 Quadranten". Below a ratio of 1 a line covers only
    // part of a pixel and comes out dark grey.
    EXPECT_LT(qGray(shown.pixel(qRound(505.5 * ratio), qRound(100 * ratio))), 128);
    const QString path = PathOf("Diagramm.png");
    Form3->SavePicture(path);
    EXPECT_EQ(CountDifferences(QImage(path), Form3->Picture()), 0);
    EXPECT_EQ(QImage(path).size(), QSize(1014, 814));
}

}  // namespace
}  // namespace kurvolat

#include "window_test_main.h"
