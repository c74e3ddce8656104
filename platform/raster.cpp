#include "platform/raster.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include <sys/mman.h>

#include "platform/line_walk.h"

namespace kurvolat {
namespace {

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

constexpr std::size_t kHugePage = std::size_t{2} << 20U;
constexpr std::size_t kPixelCount = std::size_t{Raster::kWidth} * Raster::kHeight;
constexpr std::size_t kPixelBytes = kPixelCount * sizeof(RasterPixel);
constexpr std::size_t kPixelMapping = (kPixelBytes + kHugePage - 1) / kHugePage * kHugePage;

// The picture's pixels in memory of their own, in 2 MiB pages where the
// system gives them: in 4 KiB pages the first painting of the 3.3 MB costs
// some 800 page faults, a good part of what a picture exported alone costs.
RasterPixel* PixelsInHugePages() {
    // Mapped one huge page larger, so that an aligned start can be cut out.
    void* const mapped = ::mmap(nullptr, kPixelMapping + kHugePage, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* const first = static_cast<unsigned char*>(mapped);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): an address's alignment.
    const auto address = reinterpret_cast<std::uintptr_t>(first);
    const std::size_t head = (kHugePage - address % kHugePage) % kHugePage;
    unsigned char* const start = first + head;
    if (head > 0) ::munmap(first, head);
    ::munmap(start + kPixelMapping, kHugePage - head);
    ::madvise(start, kPixelMapping, MADV_HUGEPAGE);
    return static_cast<RasterPixel*>(static_cast<void*>(start));
}

const std::array<RasterPixel, Raster::kWidth>& WhiteRow() {
    static const std::array<RasterPixel, Raster::kWidth> kWhiteRow = [] {
        std::array<RasterPixel, Raster::kWidth> row{};
        row.fill(RasterPixelOf(kWhite));
        return row;
    }();
    return kWhiteRow;
}

}  // namespace

void Raster::FreePixels::operator()(RasterPixel* pixels) const {
    if (mapped) {
        ::munmap(pixels, kPixelMapping);
    } else {
        delete[] pixels;
    }
}

Raster::PixelMemory Raster::NewPixels() {
    if (RasterPixel* const mapped = PixelsInHugePages()) return {mapped, FreePixels{true}};
    return {new RasterPixel[kPixelCount], FreePixels{false}};
}

Raster::Raster(std::unique_ptr<RasterText> text)
    : pixels_(NewPixels()), text_(std::move(text)), pen_(RasterPixelOf(kBlack)) {
    Clear();
}

Raster::~Raster() = default;

void Raster::Clear() {
    RasterPixel* const pixels = pixels_.get();
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(pixels + y * kStride, WhiteRow().data(), sizeof(WhiteRow()));
}

void Raster::SetText(std::unique_ptr<RasterText> text) {
    text_ = std::move(text);
    cells_.clear();
}

void Raster::SetPenColour(Colour colour) { pen_ = RasterPixelOf(colour); }

void Raster::MoveTo(std::int64_t x, std::int64_t y) { position_ = {x, y}; }

void Raster::LineTo(std::int64_t x, std::int64_t y) {
    PaintLine(position_, {x, y});
    position_ = {x, y};
}

void Raster::PaintLine(CanvasPoint from, CanvasPoint to) {
    const std::optional<LineWalk> line = LineWalk::Plan(from, to, kWidth, kHeight);
    if (!line) return;

    RasterPixel* const pixels = pixels_.get();
    const auto paint = [&](Int128 a, Int128 b) {
        const auto column = static_cast<std::ptrdiff_t>(line->x_major ? a : b);
        const auto row = static_cast<std::ptrdiff_t>(line->x_major ? b : a);
        pixels[row * kStride + column] = pen_;
    };
    // Paints the steps first_run to last_run, all at minor offset `offset`.
    const auto paint_run = [&](Int128 first_run, Int128 last_run, Int128 offset) {
        const Int128 b = line->b0 + line->b_step * offset;
        if (b < 0 || b >= line->b_limit || first_run > last_run) return;
        const Int128 a_first = line->a0 + line->a_step * (line->a_step > 0 ? first_run : last_run);
        const auto count = static_cast<std::ptrdiff_t>(last_run - first_run + 1);
        const auto column = static_cast<std::ptrdiff_t>(line->x_major ? a_first : b);
        const auto row = static_cast<std::ptrdiff_t>(line->x_major ? b : a_first);
        const std::ptrdiff_t advance = line->x_major ? 1 : kStride;
        RasterPixel* pixel = pixels + row * kStride + column;
        for (std::ptrdiff_t n = 0; n < count; ++n, pixel += advance) *pixel = pen_;
    };

    // A line that moves at most one pixel on its minor axis, as every piece
    // of a curve from one column to the next does, is one or two straight
    // runs of the walk: the offset is 1 from the first step past the middle on.
    if (line->rise <= 1) {
        const Int128 middle =
            line->rise == 0 ? line->last : Min(line->last, static_cast<Int128>(line->steps / 2));
        paint_run(line->first, middle, 0);
        paint_run(Max(line->first, middle + 1), line->last, 1);
        return;
    }
    line->Walk([&](Int128 a, Int128 b, UInt128, UInt128) { paint(a, b); });
}

void Raster::TextOut(std::int64_t x, std::int64_t y, std::string_view text) {
    const RasterText::Cell& cell = CellOf(text);
    const int width = cell.width ? *cell.width : text_->Width(text);
    const int height = text_->Height();
    // Only a cell that overlaps the image is painted, so x and y fit an int there.
    if (x < kWidth && y < kHeight && x > -std::int64_t{width} && y > -std::int64_t{height}) {
        const int left = static_cast<int>(x);
        const int top = static_cast<int>(y);
        RasterPixel* const pixels = pixels_.get();
        if (cell.ink) {
            FillWhite(pixels, left, top, width, height);
            for (const RasterText::Ink& ink : *cell.ink) {
                const int ink_x = left + ink.x;
                const int ink_y = top + ink.y;
                if (ink_x < 0 || ink_x >= kWidth || ink_y < 0 || ink_y >= kHeight) continue;
                pixels[ink_y * kStride + ink_x] = ink.pixel;
            }
        } else {
            text_->Paint(pixels, left, top, width, text);
        }
    }
    position_ = {SaturatingAdd(x, width), y};
}

const RasterText::Cell& Raster::CellOf(std::string_view text) const {
    const std::string key(text);
    if (const auto found = cells_.find(key); found != cells_.end()) return found->second;
    // Labels repeat from tick to tick, but a caption typed letter by letter
    // makes new ones: an unbounded store would grow with the session.
    if (cells_.size() >= kMaxCells) cells_.clear();
    // Captions can be long: only label-sized texts are kept as pixels.
    return cells_.emplace(key, text_->CellOf(text, kMaxCellWidth)).first->second;
}

void Raster::FillWhite(RasterPixel* pixels, int left, int top, int width, int height) {
    const int x_begin = std::max(left, 0);
    const int x_end = std::min(left + width, kWidth);
    if (x_begin >= x_end) return;
    const int y_end = std::min(top + height, kHeight);
    for (int y = std::max(top, 0); y < y_end; ++y) {
        std::memcpy(pixels + y * kStride + x_begin, WhiteRow().data(),
                    static_cast<std::size_t>(x_end - x_begin) * sizeof(RasterPixel));
    }
}

void Raster::SetPixel(std::int64_t x, std::int64_t y, Colour colour) {
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
    pixels_[static_cast<std::size_t>(y * kStride + x)] = RasterPixelOf(colour);
}

std::int64_t Raster::TextWidth(std::string_view text) const {
    const RasterText::Cell& cell = CellOf(text);
    return cell.width ? *cell.width : text_->Width(text);
}

}  // namespace kurvolat
