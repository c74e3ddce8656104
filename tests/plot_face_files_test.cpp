/*
 * Runs FaceFilesSuffice over a table of text lists and compares each answer with the expected one,
 * provided both font files are installed.
 */
#include "platform/plot_face_files.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <string>
#include <vector>

#include "platform/window_font.h"

namespace kurvolat {
namespace {

TEST(FaceFilesSuffice, OnlyForCharactersOfBothFaces) {
    // A machine lacking either font file skips the test instead of failing it.
    if (!QFileInfo::exists(QString::fromLatin1(kPlotFontFile)) ||
        !QFileInfo::exists(QString::fromLatin1(kWindowFontFile))) {
        GTEST_SKIP() << "the faces' packages are not installed";
    }
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        bool suffice;
    };
    // One unsuitable text decides for its whole list: "Zeit" with "時" expects false, while an
    // empty list expects true.
    const Case cases[] = {
        {"no texts", {}, true},
        {"ASCII", {"Zeit", "f(x)=3*sinx", "0,5"}, true},
        {"Latin-1 and the program's own signs", {"Länge in m²", "„0.5“ ist keine Zahl — …", "−√"}, true},
        {"Latin Extended-A", {"Łódź"}, true},
        {"Greek and Cyrillic", {"Δt", "Время"}, true},
        {"one CJK character among others", {"Zeit", "時"}, false},
        {"an arrow the plot face lacks", {"→"}, false},
        {"an emoji", {"\xF0\x9F\x98\x80"}, false},
        {"a control character", {"a\tb"}, false},
        {"bytes that are no UTF-8", {"\xff"}, false},
    };
    // EXPECT_EQ carries on after a mismatch, so the streamed name tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(FaceFilesSuffice(c.texts), c.suffice) << c.name;
}

}  // namespace
}  // namespace kurvolat
