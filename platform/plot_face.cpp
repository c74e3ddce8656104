#include "platform/plot_face.h"

#include <QChar>
#include <QString>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <utility>

#include "platform/plot_words.h"
#include "platform/window_font.h"

namespace kurvolat {
namespace {

// What Qt's engine loads a glyph with for a font without anti-aliasing and
// with full hinting: FreeType's hinting for a monochrome target, which for
// a face without instructions of its own, as this one, is its autohinter.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_TARGET_MONO;
constexpr FT_F26Dot6 kSize = FT_F26Dot6{kPlotFontPixelSize} * 64;

// 26.6 fixed point as QFixed rounds and floors it.
constexpr int Round(int fixed) { return (fixed + 32) >> 6; }
constexpr int Floor(int fixed) { return fixed >> 6; }

// A line metric of the face's tables in pixels as Qt's QFixed has it
// (truncated to 26.6), then rounded to a whole pixel as Qt rounds it for a
// face that is set at whole pixels.
int LineMetric(int units, int units_per_em) {
    const auto fixed = static_cast<int>(units * double{kPlotFontPixelSize} / units_per_em * 64);
    return Round(fixed);
}

// HarfBuzz's language of the process's character type locale, as Qt's
// shaping has it after QCoreApplication has set the locales from the
// environment (a locale that cannot be set leaves "C").
hb_language_t LocaleLanguage() {
    locale_t locale = ::newlocale(LC_ALL_MASK, "", nullptr);
    if (locale == nullptr) return hb_language_from_string("C", -1);
    const hb_language_t language =
        hb_language_from_string(::nl_langinfo_l(_NL_LOCALE_NAME(LC_CTYPE), locale), -1);
    ::freelocale(locale);
    return language;
}

hb_script_t ScriptOf(QChar::Script script) {
    switch (script) {
        case QChar::Script_Latin: return HB_SCRIPT_LATIN;
        case QChar::Script_Greek: return HB_SCRIPT_GREEK;
        case QChar::Script_Cyrillic: return HB_SCRIPT_CYRILLIC;
        default: return HB_SCRIPT_COMMON;
    }
}

std::u32string Characters(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU32String();
}

}  // namespace

struct PlotFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hb_face = nullptr;
    hb_font_t* parent = nullptr;
    hb_font_t* font = nullptr;
    hb_font_funcs_t* funcs = nullptr;
    hb_buffer_t* buffer = nullptr;
    hb_language_t language = HB_LANGUAGE_INVALID;

    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles() {
        if (buffer != nullptr) hb_buffer_destroy(buffer);
        if (font != nullptr) hb_font_destroy(font);
        if (funcs != nullptr) hb_font_funcs_destroy(funcs);
        if (parent != nullptr) hb_font_destroy(parent);
        if (hb_face != nullptr) hb_face_destroy(hb_face);
        // FreeType reads the blob's bytes as long as its face lives.
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
        if (blob != nullptr) hb_blob_destroy(blob);
    }
};

std::unique_ptr<PlotFace> PlotFace::Open(const char* file) {
    auto handles = std::make_unique<Handles>();
    // The file read once, for HarfBuzz and FreeType alike.
    handles->blob = hb_blob_create_from_file_or_fail(file);
    if (handles->blob == nullptr) return nullptr;
    unsigned length = 0;
    const char* const data = hb_blob_get_data(handles->blob, &length);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): FreeType takes the file as bytes.
    const auto* const bytes = reinterpret_cast<const FT_Byte*>(data);
    if (FT_Init_FreeType(&handles->library) != 0 ||
        FT_New_Memory_Face(handles->library, bytes, static_cast<FT_Long>(length), 0, &handles->face) != 0 ||
        !FT_IS_SCALABLE(handles->face) || FT_Set_Char_Size(handles->face, kSize, kSize, 0, 0) != 0) {
        return nullptr;
    }
    handles->hb_face = hb_face_create(handles->blob, 0);
    handles->parent = hb_font_create(handles->hb_face);
    // Qt's font for HarfBuzz: its scale the pixel size in 26.6, y downwards,
    // and its advances the engine's hinted whole pixels; the kerning and
    // the glyph substitutions are the face's own, scaled by HarfBuzz.
    handles->font = hb_font_create_sub_font(handles->parent);
    hb_font_set_scale(handles->font, static_cast<int>(kSize), -static_cast<int>(kSize));
    hb_font_set_ppem(handles->font, kPlotFontPixelSize, kPlotFontPixelSize);
    handles->buffer = hb_buffer_create();
    handles->language = LocaleLanguage();

    // Qt's engine takes its line metrics from the hhea table, and from the
    // OS/2 table where the face has one: its typographic metrics where the
    // face asks for them, else its Windows metrics.
    const FT_Face face = handles->face;
    int ascent = 0;
    int descent = 0;
    if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        hhea != nullptr && (hhea->Ascender != 0 || hhea->Descender != 0)) {
        ascent = LineMetric(hhea->Ascender, face->units_per_EM);
        descent = LineMetric(-hhea->Descender, face->units_per_EM);
    }
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 != nullptr && os2->version != 0xffffU) {
        constexpr FT_UShort kUseTypoMetrics = 0x80;
        if ((os2->fsSelection & kUseTypoMetrics) != 0) {
            if (os2->sTypoAscender != 0 || os2->sTypoDescender != 0) {
                ascent = LineMetric(os2->sTypoAscender, face->units_per_EM);
                descent = LineMetric(-os2->sTypoDescender, face->units_per_EM);
            }
        } else if (os2->usWinAscent != 0 || os2->usWinDescent != 0) {
            ascent = LineMetric(os2->usWinAscent, face->units_per_EM);
            descent = LineMetric(os2->usWinDescent, face->units_per_EM);
        }
    }

    std::unique_ptr<PlotFace> plot_face(new PlotFace(std::move(handles)));
    plot_face->ascent_ = ascent;
    plot_face->height_ = ascent + descent;
    return plot_face;
}

PlotFace::PlotFace(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {
    handles_->funcs = hb_font_funcs_create();
    hb_font_funcs_set_glyph_h_advance_func(
        handles_->funcs,
        [](hb_font_t*, void* face, hb_codepoint_t glyph, void*) -> hb_position_t {
            return static_cast<const PlotFace*>(face)->GlyphOf(glyph).advance;
        },
        nullptr, nullptr);
    hb_font_funcs_make_immutable(handles_->funcs);
    hb_font_set_funcs(handles_->font, handles_->funcs, this, nullptr);
}

PlotFace::~PlotFace() = default;

bool PlotFace::CoversCharacter(char32_t character) const {
    if (!QChar::isPrint(character) || QChar::isMark(character)) return false;
    // Qt sets the object replacement character as no glyph at all.
    if (character == QChar::ObjectReplacementCharacter) return false;
    switch (QChar::script(character)) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic: break;
        default: return false;
    }
    return FT_Get_Char_Index(handles_->face, character) != 0;
}

bool PlotFace::Covers(std::string_view text) const {
    const std::u32string characters = Characters(text);
    return std::all_of(characters.begin(), characters.end(),
                       [this](char32_t character) { return CoversCharacter(character); });
}

const PlotFace::Glyph& PlotFace::GlyphOf(unsigned index) const {
    if (const auto found = glyphs_.find(index); found != glyphs_.end()) return found->second;
    Glyph glyph;
    const FT_Face face = handles_->face;
    // A glyph that fails to load is Qt's empty glyph: no pixels, no advance.
    if (FT_Load_Glyph(face, index, kLoadFlags) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        glyph.advance = static_cast<int>((slot->advance.x + 32) & ~FT_Pos{63});
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0 &&
            slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            const FT_Bitmap& bitmap = slot->bitmap;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const unsigned char* bits = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                for (unsigned column = 0; column < bitmap.width; ++column) {
                    if ((bits[column / 8] & (0x80U >> (column % 8))) != 0) {
                        glyph.pixels.push_back({static_cast<int>(column), static_cast<int>(row)});
                    }
                }
            }
        }
    }
    return glyphs_.emplace(index, std::move(glyph)).first->second;
}

int PlotFace::Shape(std::u32string_view word, std::vector<Placed>* placed) const {
    // Qt shapes a word in runs of one script each, characters of no script
    // going with the run before them (the first ones with the run after).
    int pen = 0;
    std::size_t start = 0;
    QChar::Script script = QChar::Script_Common;
    const auto shape_run = [&](std::size_t end) {
        hb_buffer_t* const buffer = handles_->buffer;
        hb_buffer_clear_contents(buffer);
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): char32_t is HarfBuzz's uint32_t.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(word.data() + start),
                            static_cast<int>(end - start), 0, static_cast<int>(end - start));
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, ScriptOf(script));
        hb_buffer_set_language(buffer, handles_->language);
        hb_shape(handles_->font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned i = 0; i < count; ++i) {
            if (placed != nullptr) {
                placed->push_back({infos[i].codepoint, pen + positions[i].x_offset, positions[i].y_offset});
            }
            // The engine sets glyphs at whole pixels, so Qt rounds each
            // advance, kerning and all.
            pen += (positions[i].x_advance + 32) & ~63;
        }
        start = end;
    };
    for (std::size_t i = 0; i < word.size(); ++i) {
        const QChar::Script next = QChar::script(word[i]);
        if (next == script || next <= QChar::Script_Common) continue;
        if (script <= QChar::Script_Common) {
            script = next;
            continue;
        }
        shape_run(i);
        script = next;
    }
    if (start < word.size()) shape_run(word.size());
    return pen;
}

int PlotFace::SpaceAdvance() const { return Shape(U" ", nullptr) / 64; }

int PlotFace::Width(std::string_view text) const {
    const std::u32string characters = Characters(text);
    const std::u32string_view view(characters);
    return LayOutPlotWords(
        view, SpaceAdvance(),
        [&](std::size_t first, std::size_t end) {
            return Shape(view.substr(first, end - first), nullptr) / 64;
        },
        [](int, std::size_t, std::size_t) {});
}

void PlotFace::Ink(std::string_view text, const std::function<void(Point)>& paint) const {
    const std::u32string characters = Characters(text);
    const std::u32string_view view(characters);
    std::vector<Placed> placed;
    LayOutPlotWords(
        view, SpaceAdvance(),
        [&](std::size_t first, std::size_t end) {
            return Shape(view.substr(first, end - first), nullptr) / 64;
        },
        [&](int offset, std::size_t first, std::size_t end) {
            placed.clear();
            Shape(view.substr(first, end - first), &placed);
            const int pen = (offset - kPlotGlyphShift) * 64;
            for (const Placed& glyph_at : placed) {
                const Glyph& glyph = GlyphOf(glyph_at.glyph);
                const int x = Floor(pen + glyph_at.x) + glyph.left;
                const int y = Round(ascent_ * 64 + glyph_at.y) - glyph.top;
                for (const Point& pixel : glyph.pixels) paint({x + pixel.x, y + pixel.y});
            }
        });
}

}  // namespace kurvolat
