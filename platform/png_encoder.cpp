/*
 * Turns 32-bit pixels into a complete PNG file in memory, passing over the rows twice. The first
 * pass gathers the distinct colours and whether the picture is opaque, which settles colour type
 * and bit depth; the second writes the rows in that form. The chunks follow in an order readers
 * rely on: IHDR first, PLTE before IDAT, IEND last. AppendChunk frames each of them with its
 * length and checksum.
 */
#include "platform/png_encoder.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace kurvolat {
namespace {

// PNG's colour types.
constexpr char kPalette = 3;
constexpr char kTrueColour = 2;
constexpr char kTrueColourAlpha = 6;
constexpr int kMostPaletteColours = 256;
// Longer texts are compressed, as Qt's writer does it.
constexpr qsizetype kLongestPlainText = 1024;

std::uint32_t Crc(const QByteArray& bytes) {
    // Built once, on the first call: entry n is what eight single-bit steps make of the byte n, so
    // the loop below can take a whole byte per step.
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xedb88320U ^ (c >> 1U) : c >> 1U;
            table[n] = c;
        }
        return table;
    }();
    // The register starts as all ones and is inverted at the end; PNG readers compute it the same
    // way and would reject a chunk if either were left out.
    std::uint32_t c = 0xffffffffU;
    for (const char byte : bytes) c = kTable[(c ^ static_cast<unsigned char>(byte)) & 0xffU] ^ (c >> 8U);
    return c ^ 0xffffffffU;
}

void AppendNumber(QByteArray& bytes, std::uint32_t number) {
    std::array<char, 4> big_endian{};
    qToBigEndian(number, big_endian.data());
    bytes.append(big_endian.data(), big_endian.size());
}

// The length counts the data alone, while the checksum covers the type and the data. An empty IEND
// thus has length 0 and a checksum over its four letters.
void AppendChunk(QByteArray& file, const char* type, const QByteArray& data) {
    AppendNumber(file, static_cast<std::uint32_t>(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    file.append(typed);
    AppendNumber(file, Crc(typed));
}

using Pixel = std::uint32_t;

const Pixel* Row(const PngPixels& picture, int y) {
    // Widened before the multiplication, so that a large picture's offset does not overflow an
    // int.
    return picture.pixels + std::ptrdiff_t{y} * picture.stride;
}

// The end of the run of `pixel` that goes on at x. Most pixels are the
// ground, in long runs, which are compared eight pixels at a time.
int RunEnd(const Pixel* row, int x, int width, Pixel pixel) {
    constexpr int kBlock = 8;
    while (x + kBlock <= width) {
        // Any differing bit in the block survives the OR. The block is then left to the single
        // steps below, which find the exact end: from x = 1 in a row of 20 with the run ending at
        // 13, one block leads to 9, the next differs, and four steps reach 13.
        Pixel differs = 0;
        for (int k = 0; k < kBlock; ++k) differs |= row[x + k] ^ pixel;
        if (differs != 0) break;
        x += kBlock;
    }
    while (x < width && row[x] == pixel) ++x;
    return x;
}

constexpr unsigned Alpha(Pixel pixel) { return pixel >> 24U; }
constexpr char Red(Pixel pixel) { return static_cast<char>(pixel >> 16U & 0xffU); }
constexpr char Green(Pixel pixel) { return static_cast<char>(pixel >> 8U & 0xffU); }
constexpr char Blue(Pixel pixel) { return static_cast<char>(pixel & 0xffU); }

// A zlib stream: qCompress puts the length in front of it. The fastest
// level: a plot of a few colours packs to a few kilobytes at any level.
QByteArray Deflated(const QByteArray& bytes) { return qCompress(bytes, 1).mid(4); }

// tEXt or zTXt for Latin-1 texts, iTXt for the rest.
void AppendText(QByteArray& file, const std::string& key, const std::string& text) {
    const QString string = QString::fromStdString(text);
    // Tested on UTF-16 units: a character beyond 16 bits is two surrogates, both above 0xff, and
    // so goes to iTXt.
    const bool latin1 =
        std::all_of(string.begin(), string.end(), [](QChar c) { return c.unicode() <= 0xff; });
    const bool compressed = string.size() > kLongestPlainText;
    QByteArray data = QByteArray::fromStdString(key);
    // The null byte ends the keyword; what follows it depends on the chunk type.
    data.append('\0');
    if (latin1) {
        if (compressed) data.append('\0');  // deflate
        data.append(compressed ? Deflated(string.toLatin1()) : string.toLatin1());
        AppendChunk(file, compressed ? "zTXt" : "tEXt", data);
        return;
    }
    // Compression flag and method, then no language and no translated key.
    data.append(compressed ? '\1' : '\0');
    data.append('\0');
    data.append('\0');
    data.append('\0');
    const QByteArray utf8 = QByteArray::fromStdString(text);
    data.append(compressed ? Deflated(utf8) : utf8);
    AppendChunk(file, "iTXt", data);
}

}  // namespace

QByteArray EncodePng(const PngPixels& image, const std::vector<std::pair<std::string, std::string>>& texts) {
    const int width = image.width;
    const int height = image.height;

    // The colours in order of appearance, as long as a palette holds them.
    std::vector<Pixel> palette;
    // A colour's position in `palette`, which is also its index in PLTE and in the packed rows.
    std::unordered_map<Pixel, int> index_of;
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const Pixel* row = Row(image, y);
        // Only the first pixel of each run is looked up, which spares the hash lookup for the
        // rest.
        for (int x = 0; x < width; x = RunEnd(row, x + 1, width, row[x])) {
            const Pixel pixel = row[x];
            opaque = opaque && Alpha(pixel) == 0xffU;
            // Lets in a 257th colour as the sign that a palette is too small, then stops
            // collecting. The walk still goes on, because the alpha of later pixels counts.
            if (palette.size() <= kMostPaletteColours && !index_of.contains(pixel)) {
                index_of.emplace(pixel, static_cast<int>(palette.size()));
                palette.push_back(pixel);
            }
        }
    }
    const bool indexed = opaque && palette.size() <= kMostPaletteColours;
    // Three to sixteen colours take 4 bits; a depth of 2 is not used.
    const int bits = !indexed ? 8 : palette.size() <= 2 ? 1 : palette.size() <= 16 ? 4 : 8;
    const char colour_type = indexed ? kPalette : opaque ? kTrueColour : kTrueColourAlpha;

    // Each row starts with its filter type, 0: the bytes as they are.
    QByteArray rows;
    const int channels = indexed ? 0 : opaque ? 3 : 4;
    // Indexed rows are rounded up to whole bytes: 10 pixels take 2 bytes at 1 bit and 5 bytes at 4
    // bits.
    const qsizetype row_bytes = indexed ? (qsizetype{width} * bits + 7) / 8 : qsizetype{width} * channels;
    rows.reserve((row_bytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        const Pixel* row = Row(image, y);
        rows.append('\0');
        if (indexed) {
            const qsizetype start = rows.size();
            // The zeros matter: indices are ORed into them, and runs of index 0, the first colour
            // met, are skipped as already written.
            rows.append(row_bytes, '\0');
            char* const packed = rows.data() + start;
            for (int x = 0; x < width;) {
                const auto index = static_cast<unsigned>(index_of.at(row[x]));
                const int end = RunEnd(row, x + 1, width, row[x]);
                for (; index != 0 && x < end; ++x) {
                    const int bit = x * bits;
                    // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and
                    // x = 1 by 0; at 1 bit, x = 3 shifts by 4.
                    const auto shift = static_cast<unsigned>(8 - bits - bit % 8);
                    char& byte = packed[bit / 8];
                    byte = static_cast<char>(static_cast<unsigned char>(byte) | (index << shift));
                }
                // For index 0 the loop above never ran, so x has to be moved past the run here.
                x = end;
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            rows.append(Red(row[x]));
            rows.append(Green(row[x]));
            rows.append(Blue(row[x]));
            if (!opaque) rows.append(static_cast<char>(Alpha(row[x])));
        }
    }

    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    AppendNumber(header, static_cast<std::uint32_t>(width));
    AppendNumber(header, static_cast<std::uint32_t>(height));
    header.append(static_cast<char>(bits));
    header.append(colour_type);
    header.append(3, '\0');  // deflate, adaptive filtering, no interlace
    AppendChunk(file, "IHDR", header);
    if (indexed) {
        QByteArray colours;
        for (const Pixel colour : palette) {
            colours.append(Red(colour));
            colours.append(Green(colour));
            colours.append(Blue(colour));
        }
        AppendChunk(file, "PLTE", colours);
    }
    QByteArray physical;
    // A negative resolution becomes 0; cast unchanged, -1 would be written as 4294967295.
    AppendNumber(physical, static_cast<std::uint32_t>(std::max(image.dots_per_metre_x, 0)));
    AppendNumber(physical, static_cast<std::uint32_t>(std::max(image.dots_per_metre_y, 0)));
    physical.append('\1');  // per metre
    AppendChunk(file, "pHYs", physical);
    for (const auto& [key, text] : texts) AppendText(file, key, text);
    AppendChunk(file, "IDAT", Deflated(rows));
    AppendChunk(file, "IEND", {});
    return file;
}

}  // namespace kurvolat
