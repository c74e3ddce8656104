#include "numbers/number_text.h"

#include <locale.h>

#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "numbers/errors.h"
#include "numbers/real_arithmetic.h"

namespace kurvolat {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) == 16,
              "number text takes the x87 extended format apart bit by bit");

__extension__ typedef unsigned __int128 Uint128;

constexpr int kExponentBias = 16383;
constexpr int kMaxBiasedExponent = 0x7FFF;

// The binary value of a finite, non-zero long double: significand * 2^exponent,
// with the significand normalised so that its top bit is set, denormals included.
struct Binary {
    bool negative = false;
    std::uint64_t significand = 0;
    int exponent = 0;
};

enum class Kind { kZero, kFinite, kInfinite, kNaN };

// Takes the value apart by its bits alone: the x87 unit is slow to ask.
Kind Decompose(const long double& value, Binary& binary) noexcept {
    struct {
        std::uint64_t significand;
        std::uint16_t sign_exponent;
    } bits{};
    static_assert(sizeof bits.significand + sizeof bits.sign_exponent == 10);
    std::memcpy(&bits, &value, 10);
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    const int biased = bits.sign_exponent & kMaxBiasedExponent;
    binary.negative = (bits.sign_exponent >> 15) != 0;
    if (biased == kMaxBiasedExponent) return bits.significand == kIntegerBit ? Kind::kInfinite : Kind::kNaN;
    // Without the integer bit only a denormal is a number; the unit rejects the rest.
    if (biased != 0 && (bits.significand & kIntegerBit) == 0) return Kind::kNaN;
    if (bits.significand == 0) return Kind::kZero;
    const int shift = std::countl_zero(bits.significand);
    binary.significand = bits.significand << shift;
    // A denormal has the exponent of the smallest normal number, without the integer bit.
    binary.exponent = (biased == 0 ? 1 : biased) - kExponentBias - 63 - shift;
    return Kind::kFinite;
}

// significand * 2^(biased_exponent - 16383 - 63) for a normal number.
long double Compose(std::uint64_t significand, int biased_exponent) noexcept {
    struct {
        std::uint64_t significand;
        std::uint16_t sign_exponent;
    } bits{significand, static_cast<std::uint16_t>(biased_exponent)};
    long double value = 0.0L;
    std::memcpy(&value, &bits, 10);
    return value;
}

// An unsigned integer of up to 12288 bits: room for 5^5021 * 2^64 and for the
// fixed-point reciprocals of the power table. Used only to build that table and
// where 128 bits of a power of ten cannot decide a rounding.
class BigNumber {
public:
    static constexpr std::size_t kCapacity = 192;

    constexpr explicit BigNumber(std::uint64_t value) noexcept {
        if (value != 0) {
            limbs_[0] = value;
            size_ = 1;
        }
    }

    static constexpr BigNumber PowerOfTwo(std::size_t exponent) noexcept {
        BigNumber result(0);
        result.size_ = exponent / 64 + 1;
        result.limbs_[result.size_ - 1] = std::uint64_t{1} << (exponent % 64);
        return result;
    }

    // Inside the capacity, which every caller here stays within.
    constexpr void MultiplyBy(std::uint64_t factor) noexcept {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const Uint128 product = Uint128{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint64_t>(product);
            carry = static_cast<std::uint64_t>(product >> 64);
        }
        if (carry != 0 && size_ < kCapacity) limbs_[size_++] = carry;
    }

    constexpr void MultiplyByPowerOfFive(int exponent) noexcept {
        constexpr std::uint64_t kFiveToThe27 = 7450580596923828125u;
        for (; exponent >= 27; exponent -= 27) MultiplyBy(kFiveToThe27);
        std::uint64_t factor = 1;
        for (; exponent > 0; --exponent) factor *= 5;
        MultiplyBy(factor);
    }

    // Divides and drops the remainder.
    constexpr void DivideBy(std::uint64_t divisor) noexcept {
        Uint128 remainder = 0;
        for (std::size_t i = size_; i-- > 0;) {
            const Uint128 current = (remainder << 64) | limbs_[i];
            limbs_[i] = static_cast<std::uint64_t>(current / divisor);
            remainder = current % divisor;
        }
        Trim();
    }

    constexpr void ShiftLeft(std::size_t bits) noexcept {
        if (size_ == 0) return;
        const std::size_t words = bits / 64;
        const unsigned rest = static_cast<unsigned>(bits % 64);
        std::size_t new_size = size_ + words + 1;
        if (new_size > kCapacity) new_size = kCapacity;
        // From the top down, so that every source limb is read before it is overwritten.
        for (std::size_t i = new_size; i-- > 0;) {
            const std::uint64_t high = i >= words && i - words < size_ ? limbs_[i - words] : 0;
            const std::uint64_t low = i >= words + 1 && i - words - 1 < size_ ? limbs_[i - words - 1] : 0;
            limbs_[i] = rest == 0 ? high : (high << rest) | (low >> (64 - rest));
        }
        size_ = new_size;
        Trim();
    }

    constexpr std::size_t BitLength() const noexcept {
        return size_ == 0 ? 0
                          : 64 * (size_ - 1) + static_cast<std::size_t>(std::bit_width(limbs_[size_ - 1]));
    }

    // The 64 bits from bit `position` upwards.
    constexpr std::uint64_t BitsFrom(std::size_t position) const noexcept {
        const std::size_t word = position / 64;
        const unsigned rest = static_cast<unsigned>(position % 64);
        const std::uint64_t low = word < size_ ? limbs_[word] >> rest : 0;
        const std::uint64_t high = rest != 0 && word + 1 < size_ ? limbs_[word + 1] << (64 - rest) : 0;
        return low | high;
    }

    friend constexpr int Compare(const BigNumber& a, const BigNumber& b) noexcept {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (std::size_t i = a.size_; i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    constexpr void Trim() noexcept {
        while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    }

    std::array<std::uint64_t, kCapacity> limbs_{};
    std::size_t size_ = 0;
};

// A power of ten as (high * 2^64 + low) * 2^exponent, the 128-bit mantissa
// normalised (top bit set) and truncated: never above the true value.
struct Power128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    int exponent = 0;
};

// 10^q = 10^(27 j) * 10^r: a table of 128-bit blocks times an exact 64-bit
// 10^r, since 5^27 is the largest power of five that fits 63 bits.
constexpr int kBlock = 27;
constexpr int kFirstBlock = -185;
constexpr int kLastBlock = 185;
constexpr int kMinPower = kFirstBlock * kBlock;
constexpr int kMaxPower = kLastBlock * kBlock + kBlock - 1;
// Reading needs 10^q for -4969 <= q <= 4932, writing 10^-k for about
// -4920 <= -k <= 4967 while it corrects its estimate of k.
static_assert(kMinPower <= -4975 && kMaxPower >= 4975);
// The exact 10^r, r < 27, for the fast reading path, and a few more.
constexpr int kMaxExactPower = 27;

using BlockTable = std::array<Power128, kLastBlock - kFirstBlock + 1>;

// The top 128 bits of n, truncated, for the value n * 2^unit_exponent.
constexpr Power128 TopBits(const BigNumber& n, int unit_exponent) noexcept {
    const auto length = static_cast<int>(n.BitLength());
    if (length >= 128) {
        const auto low_end = static_cast<std::size_t>(length - 128);
        return {n.BitsFrom(low_end + 64), n.BitsFrom(low_end), unit_exponent + length - 128};
    }
    const Uint128 whole = (Uint128{n.BitsFrom(64)} << 64 | n.BitsFrom(0)) << (128 - length);
    return {static_cast<std::uint64_t>(whole >> 64), static_cast<std::uint64_t>(whole),
            unit_exponent + length - 128};
}

constexpr BlockTable MakeBlockTable() noexcept {
    BlockTable table{};
    constexpr std::uint64_t kFiveToThe27 = 7450580596923828125u;
    // 10^n = 5^n * 2^n, with 5^n exact.
    BigNumber five_power(1);
    for (int j = 0; j <= kLastBlock; ++j) {
        table[static_cast<std::size_t>(j - kFirstBlock)] = TopBits(five_power, j * kBlock);
        five_power.MultiplyBy(kFiveToThe27);
    }
    // 10^-n = 2^-n * 2^-L * (2^L / 5^n), with floor(2^L / 5^n) taken by dividing
    // again and again: nested whole-number divisions lose nothing. L leaves more
    // than 128 bits at the last block.
    constexpr int kScale = 11776;
    BigNumber reciprocal = BigNumber::PowerOfTwo(kScale);
    for (int j = 1; j <= -kFirstBlock; ++j) {
        reciprocal.DivideBy(kFiveToThe27);
        table[static_cast<std::size_t>(-j - kFirstBlock)] = TopBits(reciprocal, -j * kBlock - kScale);
    }
    return table;
}

// Worked out by the compiler.
constexpr BlockTable kBlocks = MakeBlockTable();

struct Power64 {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

constexpr std::array<Power64, kBlock> kSmallPowers = [] {
    std::array<Power64, kBlock> powers{};
    std::uint64_t five_power = 1;
    for (int r = 0; r < kBlock; ++r) {
        const int shift = std::countl_zero(five_power);
        powers[static_cast<std::size_t>(r)] = {five_power << shift, r - shift};
        five_power *= 5;
    }
    return powers;
}();

// 10^q for kMinPower <= q <= kMaxPower, at most 3 units of the last place
// below the true value; exact for 0 <= q <= 55, where 5^q fits 128 bits.
Power128 PowerOfTen(int q) noexcept {
    const int block = q >= 0 ? q / kBlock : -((kBlock - 1 - q) / kBlock);
    const Power128& big = kBlocks[static_cast<std::size_t>(block - kFirstBlock)];
    const Power64& small = kSmallPowers[static_cast<std::size_t>(q - block * kBlock)];
    const Uint128 low_product = Uint128{big.low} * small.mantissa;
    Uint128 upper = Uint128{big.high} * small.mantissa + (low_product >> 64);
    int exponent = big.exponent + small.exponent + 64;
    if ((upper >> 127) == 0) {
        upper = (upper << 1) | (static_cast<std::uint64_t>(low_product) >> 63);
        --exponent;
    }
    return {static_cast<std::uint64_t>(upper >> 64), static_cast<std::uint64_t>(upper), exponent};
}

constexpr std::array<std::uint64_t, 20> kWholePowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

constexpr std::array<long double, kMaxExactPower + 1> kExactPowersOfTen = [] {
    std::array<long double, kMaxExactPower + 1> powers{};
    long double power = 1.0L;
    for (long double& p : powers) {
        p = power;
        power *= 10.0L;
    }
    return powers;
}();

// ---------------------------------------------------------------------------
// Writing

// floor(n * log10(2)), possibly one too low or high; the caller corrects it.
int EstimateLog10OfPowerOfTwo(int n) noexcept {
    return static_cast<int>((std::int64_t{n} * 1292913986) >> 32);
}

// A value rounded to 15 significant digits: digits * 10^exponent with
// 10^14 <= digits < 10^15.
struct Rounded {
    std::uint64_t digits = 0;
    int exponent = 0;
};

// bits lies between 32 and 64: y has at most 54 bits and its fraction 64 to
// 81, so the margin in units of the fraction fits 128 bits.
struct RoundingMargin {
    int bits = 0;
    bool clear = false;
};

constexpr std::uint64_t k10To14 = 100000000000000u;
constexpr std::uint64_t k10To15 = 10 * k10To14;
constexpr std::uint64_t k10To16 = 10 * k10To15;

// Rounds significand * 2^exponent (top bit of the significand set) to 15
// significant digits, half away from zero, on the exact value. y = x / 10^k is
// taken from the product with a 128-bit power of ten, which can fall short of
// the true y by less than 2^66 units of its 192 bits; only when that shortfall
// could cross the rounding boundary is the value compared exactly. With a
// margin, also tells whether every value within x * 2^-bits of x rounds to
// the same digits.
template <bool kWithMargin = false>
Rounded RoundToFifteenDigits(std::uint64_t significand, int exponent,
                             RoundingMargin* margin = nullptr) noexcept {
    int k = EstimateLog10OfPowerOfTwo(exponent + 63) - 14;
    for (;;) {
        const Power128 power = PowerOfTen(-k);
        const Uint128 low_product = Uint128{significand} * power.low;
        // The product without its lowest 64 bits.
        const Uint128 upper = Uint128{significand} * power.high + (low_product >> 64);
        const int shift = -(exponent + power.exponent) - 64;
        // y has 14 to 17 digits when k is right, so shift is about 70 to 90.
        if (shift >= 128) {
            --k;
            continue;
        }
        if (shift < 64) {
            ++k;
            continue;
        }
        const auto integer = static_cast<std::uint64_t>(upper >> shift);
        const Uint128 fraction = upper & ((Uint128{1} << shift) - 1);
        if (integer < k10To14) {
            --k;
            continue;
        }
        if (integer >= k10To16) {
            ++k;
            continue;
        }
        // The margin in units of the fraction, generously: y * 2^-bits, plus
        // the product's shortfall.
        const auto margin_units = [&](std::uint64_t y) {
            return (Uint128{y + 1} << (shift - margin->bits)) + 4;
        };
        if (integer < k10To15) {
            const Uint128 half = Uint128{1} << (shift - 1);
            if constexpr (kWithMargin) {
                const Uint128 distance = fraction >= half ? fraction - half : half - fraction;
                margin->clear = distance > margin_units(integer);
            }
            bool up = fraction >= half;
            if (!up && fraction >= half - 4) {
                up =
                    number_text_detail::CompareWithPowers(significand, exponent + 1, 2 * integer + 1, k) >= 0;
            }
            const std::uint64_t digits = integer + (up ? 1 : 0);
            if (digits == k10To15) return {k10To14, k + 1};
            return {digits, k};
        }
        // Sixteen digits: the last one decides, unless the true y is a whole
        // number ending in 5 that the product shows as ...4.99999.
        const std::uint64_t leading = integer / 10;
        const std::uint64_t last = integer % 10;
        if constexpr (kWithMargin) {
            // The only boundary within reach is the one at a last digit of 5.
            const Uint128 position = (Uint128{last} << shift) + fraction;
            const Uint128 boundary = Uint128{5} << shift;
            const Uint128 distance = position >= boundary ? position - boundary : boundary - position;
            margin->clear = distance > margin_units(integer);
        }
        bool up = last >= 5;
        if (last == 4 && fraction >= (Uint128{1} << shift) - 4) {
            up =
                number_text_detail::CompareWithPowers(significand, exponent + 1, 2 * leading + 1, k + 1) >= 0;
        }
        const std::uint64_t digits = leading + (up ? 1 : 0);
        if (digits == k10To15) return {k10To14, k + 2};
        return {digits, k + 1};
    }
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void WritePair(std::uint32_t value, char* out) noexcept {
    std::memcpy(out, kDigitPairs + std::size_t{2} * value, 2);
}

void WriteFourDigits(std::uint32_t value, char* out) noexcept {
    WritePair(value / 100, out);
    WritePair(value % 100, out + 2);
}

// The 15 digits of 10^14 <= value < 10^15, in independent pieces rather than
// one long chain of divisions.
void WriteFifteenDigits(std::uint64_t value, char* out) noexcept {
    const auto high = static_cast<std::uint32_t>(value / 100000000);
    const auto low = static_cast<std::uint32_t>(value % 100000000);
    out[0] = static_cast<char>('0' + high / 1000000);
    WritePair(high / 10000 % 100, out + 1);
    WriteFourDigits(high % 10000, out + 3);
    WriteFourDigits(low / 10000, out + 7);
    WriteFourDigits(low % 10000, out + 11);
}

// The '0' characters at the end of the digits, counted eight at a time
// without a loop whose end the processor would have to guess.
int TrailingZeros(const std::array<char, 15>& digits) noexcept {
    constexpr std::uint64_t kZeros = 0x3030303030303030u;
    std::uint64_t last = 0;
    std::memcpy(&last, digits.data() + 7, sizeof last);
    // The last digit is in the top byte.
    const int zeros = std::countl_zero(last ^ kZeros) / 8;
    if (zeros < 8) return zeros;
    std::uint64_t first = 0;
    std::memcpy(&first, digits.data(), sizeof first);
    // Digit 7 is in both words; digit 0 is never '0'.
    return 7 + std::countl_zero(first ^ kZeros) / 8;
}

// Writes a whole number of at most four digits.
char* WriteExponent(char* out, std::uint32_t value) noexcept {
    if (value >= 1000) *out++ = static_cast<char>('0' + value / 1000);
    if (value >= 100) *out++ = static_cast<char>('0' + value / 100 % 10);
    if (value >= 10) *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

char* Repeat(char* out, char c, int count) noexcept {
    for (int i = 0; i < count; ++i) *out++ = c;
    return out;
}

char* Copy(char* out, const char* from, int count) noexcept {
    std::memcpy(out, from, static_cast<std::size_t>(count));
    return out + count;
}

// ---------------------------------------------------------------------------
// Reading

// The C locale, whatever the program set: glibc hands out its built-in C
// locale object here, so this cannot fail.
locale_t CLocale() noexcept {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return c_locale;
}

long double ReadCanonical(const char* text) noexcept {
    const int saved_errno = errno;
    const long double value = strtold_l(text, nullptr, CLocale());
    errno = saved_errno;
    return value;
}

// w * 10^q correctly rounded, from the 192-bit product with a 128-bit power
// of ten, when that product decides the rounding and the result is a normal
// number or beyond the range (infinity); otherwise nothing.
std::optional<long double> ScaleByPowerOfTen(std::uint64_t w, int q) noexcept {
    const int normalising_shift = std::countl_zero(w);
    const std::uint64_t normalised = w << normalising_shift;
    const Power128 power = PowerOfTen(q);
    const Uint128 low_product = Uint128{normalised} * power.low;
    const Uint128 upper = Uint128{normalised} * power.high + (low_product >> 64);
    auto significand = static_cast<std::uint64_t>(upper >> 64);
    auto rest_high = static_cast<std::uint64_t>(upper);
    auto rest_low = static_cast<std::uint64_t>(low_product);
    int exponent = power.exponent - normalising_shift + 128;
    // The product falls short of the true one by less than 3 * 2^64, counted
    // in units of rest_low, twice that after the shift below.
    std::uint64_t doubt = 4;
    if ((significand >> 63) == 0) {
        significand = (significand << 1) | (rest_high >> 63);
        rest_high = (rest_high << 1) | (rest_low >> 63);
        rest_low <<= 1;
        --exponent;
        doubt = 8;
    }
    constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
    const bool exact = q >= 0 && q <= 55;
    bool up = false;
    if (rest_high > kHalf || (rest_high == kHalf && rest_low != 0)) {
        up = true;
    } else if (rest_high == kHalf) {
        // Halfway by the product: a tie if the product is exact, else above.
        up = !exact || (significand & 1) != 0;
    } else if (!exact && rest_high >= kHalf - doubt) {
        return std::nullopt;
    }
    if (up && ++significand == 0) {
        significand = kHalf;
        ++exponent;
    }
    const int biased = exponent + 63 + kExponentBias;
    if (biased >= kMaxBiasedExponent) return std::numeric_limits<long double>::infinity();
    if (biased <= 0) return std::nullopt;
    return Compose(significand, biased);
}

// w * 10^q, w exact, correctly rounded; nothing where only the slow path can tell.
std::optional<long double> Scale(std::uint64_t w, int q) noexcept {
    // Both factors exact in extended precision: one rounding, the right one.
    if (q >= 0 && q <= kMaxExactPower) {
        return static_cast<long double>(w) * kExactPowersOfTen[static_cast<std::size_t>(q)];
    }
    if (q < 0 && q >= -kMaxExactPower) {
        return static_cast<long double>(w) / kExactPowersOfTen[static_cast<std::size_t>(-q)];
    }
    if (q > kMaxExactPower && q - kMaxExactPower < static_cast<int>(kWholePowersOfTen.size())) {
        std::uint64_t widened = 0;
        if (!__builtin_mul_overflow(w, kWholePowersOfTen[static_cast<std::size_t>(q - kMaxExactPower)],
                                    &widened)) {
            return static_cast<long double>(widened) * kExactPowersOfTen[kMaxExactPower];
        }
    }
    return ScaleByPowerOfTen(w, q);
}

// Any decimal value whose first 11600 significant digits agree rounds like
// them followed by a 1, as long as it does not end there: every midpoint
// between two long doubles, and the overflow threshold, has fewer significant
// digits (the smallest midpoint, 2^-16446, has 11495).
constexpr std::size_t kDecidingDigits = 11600;

// The mantissa's digits and separator, read as 0.DIGITS * 10^point by glibc,
// which rounds correctly. `point` is within about +-5000.
long double ReadSlowly(std::string_view mantissa, char separator, int point) noexcept {
    std::array<char, kDecidingDigits + 32> buffer;
    char* out = buffer.data();
    *out++ = '0';
    *out++ = '.';
    std::size_t count = 0;
    bool sticky = false;
    for (const char c : mantissa) {
        if (c == separator || (count == 0 && c == '0')) continue;
        if (count < kDecidingDigits) {
            *out++ = c;
            ++count;
        } else if (c != '0') {
            sticky = true;
        }
    }
    if (sticky) *out++ = '1';
    *out++ = 'e';
    out = std::to_chars(out, buffer.data() + buffer.size() - 1, point).ptr;
    *out = '\0';
    return ReadCanonical(buffer.data());
}

long double ScaleSlowly(std::uint64_t digits, int exponent) noexcept {
    std::array<char, 48> buffer;
    char* out = std::to_chars(buffer.data(), buffer.data() + 24, digits).ptr;
    *out++ = 'e';
    out = std::to_chars(out, buffer.data() + buffer.size() - 1, exponent).ptr;
    *out = '\0';
    return ReadCanonical(buffer.data());
}

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

static_assert(std::endian::native == std::endian::little, "eight digits are read as one word");

// Whether the eight bytes of a word are all ASCII digits.
bool AreEightDigits(std::uint64_t chunk) noexcept {
    return ((chunk & 0xF0F0F0F0F0F0F0F0u) | (((chunk + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) ==
           0x3333333333333333u;
}

// The eight digits of a word, first digit in the lowest byte: pairs, then
// quadruples, then the whole, each step one multiplication.
std::uint64_t EightDigitsValue(std::uint64_t chunk) noexcept {
    chunk -= 0x3030303030303030u;
    chunk = chunk * 10 + (chunk >> 8);
    constexpr std::uint64_t kMask = 0x000000FF000000FFu;
    constexpr std::uint64_t kHundredAndMillion = 100 + (std::uint64_t{1000000} << 32);
    constexpr std::uint64_t kOneAndTenThousand = 1 + (std::uint64_t{10000} << 32);
    return ((chunk & kMask) * kHundredAndMillion + ((chunk >> 16) & kMask) * kOneAndTenThousand) >> 32;
}

// Appends up to `limit` digits from p to w; returns where it stopped.
const char* ReadDigits(const char* p, const char* end, int limit, std::uint64_t& w) noexcept {
    const char* const stop = end - p > limit ? p + limit : end;
    while (stop - p >= 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, p, sizeof chunk);
        if (!AreEightDigits(chunk)) break;
        w = w * 100000000 + EightDigitsValue(chunk);
        p += 8;
    }
    for (; p != stop && IsDigit(*p); ++p) w = w * 10 + static_cast<std::uint64_t>(*p - '0');
    return p;
}

// The first significant digits that fit 64 bits for sure.
constexpr int kFastDigits = 19;

}  // namespace

namespace number_text_detail {

int CompareWithPowers(std::uint64_t a, int binary_exponent, std::uint64_t b, int decimal_exponent) noexcept {
    if (a == 0 || b == 0) return (a != 0 ? 1 : 0) - (b != 0 ? 1 : 0);
    // a * 2^p against b * 5^q * 2^q: the power of five joins the side where it
    // is a whole number, the powers of two are compared by bit length first.
    BigNumber left(a);
    BigNumber right(b);
    if (decimal_exponent >= 0) {
        right.MultiplyByPowerOfFive(decimal_exponent);
    } else {
        left.MultiplyByPowerOfFive(-decimal_exponent);
    }
    const std::int64_t shift = std::int64_t{binary_exponent} - decimal_exponent;
    const std::int64_t left_length = static_cast<std::int64_t>(left.BitLength()) + (shift > 0 ? shift : 0);
    const std::int64_t right_length = static_cast<std::int64_t>(right.BitLength()) + (shift < 0 ? -shift : 0);
    if (left_length != right_length) return left_length < right_length ? -1 : 1;
    if (shift > 0) left.ShiftLeft(static_cast<std::size_t>(shift));
    if (shift < 0) right.ShiftLeft(static_cast<std::size_t>(-shift));
    return Compare(left, right);
}

}  // namespace number_text_detail

std::string FloatToText(long double value, char decimal_separator) {
    Binary binary;
    switch (Decompose(value, binary)) {
        case Kind::kNaN: return "NAN";
        case Kind::kInfinite: return binary.negative ? "-INF" : "INF";
        case Kind::kZero: return "0";
        case Kind::kFinite: break;
    }
    const Rounded rounded = RoundToFifteenDigits(binary.significand, binary.exponent);
    std::array<char, 15> digits;
    WriteFifteenDigits(rounded.digits, digits.data());
    const int count = 15 - TrailingZeros(digits);
    // The value is 0.DIGITS * 10^point.
    const int point = rounded.exponent + 15;

    std::array<char, 32> text;
    char* out = text.data();
    if (binary.negative) *out++ = '-';
    if (point >= -3 && point <= 15) {
        if (point <= 0) {
            *out++ = '0';
            *out++ = decimal_separator;
            out = Repeat(out, '0', -point);
            out = Copy(out, digits.data(), count);
        } else if (point < count) {
            out = Copy(out, digits.data(), point);
            *out++ = decimal_separator;
            out = Copy(out, digits.data() + point, count - point);
        } else {
            out = Copy(out, digits.data(), count);
            out = Repeat(out, '0', point - count);
        }
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = decimal_separator;
            out = Copy(out, digits.data() + 1, count - 1);
        }
        *out++ = 'E';
        const int scientific_exponent = point - 1;
        if (scientific_exponent < 0) *out++ = '-';
        out = WriteExponent(out, static_cast<std::uint32_t>(std::abs(scientific_exponent)));
    }
    return {text.data(), out};
}

bool TryTextToFloat(std::string_view text, char decimal_separator, long double& value) noexcept {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && IsBlank(*p)) ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // The value is w * 10^(scale + exponent), w holding the first 19
    // significant digits; sticky tells whether a non-zero digit fell off.
    const char* const mantissa_begin = p;
    while (p != end && *p == '0') ++p;
    std::uint64_t w = 0;
    const char* digits_begin = p;
    p = ReadDigits(p, end, kFastDigits, w);
    auto significant = static_cast<int>(p - digits_begin);
    const char* rest_begin = p;
    bool sticky = false;
    for (; p != end && IsDigit(*p); ++p) sticky = sticky || *p != '0';
    std::int64_t scale = p - rest_begin;
    bool any_digit = p != mantissa_begin;
    bool separator = false;
    if (p != end && *p == decimal_separator) {
        separator = true;
        const char* const fraction_begin = ++p;
        if (w == 0) {
            while (p != end && *p == '0') ++p;
            scale -= p - fraction_begin;
        }
        digits_begin = p;
        p = ReadDigits(p, end, kFastDigits - significant, w);
        significant += static_cast<int>(p - digits_begin);
        scale -= p - digits_begin;
        for (; p != end && IsDigit(*p); ++p) sticky = sticky || *p != '0';
        any_digit = any_digit || p != fraction_begin;
    }
    if (!any_digit && !separator) return false;
    const std::string_view mantissa(mantissa_begin, static_cast<std::size_t>(p - mantissa_begin));
    std::int64_t exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negative_exponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negative_exponent = *p == '-';
            ++p;
        }
        if (p == end || !IsDigit(*p)) return false;
        // Far beyond any exponent that matters, and far from overflowing.
        constexpr std::int64_t kExponentCap = 1000000000000;
        for (; p != end && IsDigit(*p); ++p) {
            if (exponent < kExponentCap) exponent = exponent * 10 + (*p - '0');
        }
        if (negative_exponent) exponent = -exponent;
    }
    while (p != end && IsBlank(*p)) ++p;
    if (p != end) return false;

    long double magnitude = 0.0L;
    if (w != 0) {
        const std::int64_t q = scale + exponent;
        // w * 10^q lies in [10^(significant - 1 + q), 10^(significant + q)).
        if (significant - 1 + q > 4932) return false;  // at least 1E4933
        // Below 1E-4951 is below half the smallest denormal.
        if (significant + q > -4951) {
            const int power = static_cast<int>(q);
            std::optional<long double> result;
            if (!sticky) {
                result = Scale(w, power);
            } else {
                // The digits lie strictly between w and w + 1: if both round alike, so do they.
                const std::optional<long double> low = Scale(w, power);
                const std::optional<long double> high = Scale(w + 1, power);
                if (low && high && *low == *high) result = low;
            }
            magnitude = result ? *result : ReadSlowly(mantissa, decimal_separator, power + significant);
            if (std::isinf(magnitude)) return false;
        }
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

long double TextToFloat(std::string_view text, char decimal_separator) {
    long double value = 0.0L;
    if (!TryTextToFloat(text, decimal_separator, value)) throw ConversionError(text);
    return value;
}

namespace {

long double FromRounded(const Rounded& rounded, bool negative) noexcept {
    const std::optional<long double> fast = Scale(rounded.digits, rounded.exponent);
    const long double magnitude = fast ? *fast : ScaleSlowly(rounded.digits, rounded.exponent);
    return negative ? -magnitude : magnitude;
}

}  // namespace

long double RoundToNumberText(long double value) noexcept {
    Binary binary;
    switch (Decompose(value, binary)) {
        case Kind::kNaN:
        case Kind::kInfinite: return value;
        case Kind::kZero: return 0.0L;
        case Kind::kFinite: break;
    }
    return FromRounded(RoundToFifteenDigits(binary.significand, binary.exponent), binary.negative);
}

std::optional<long double> RoundToNumberTextClearOfBoundary(long double value, int margin_bits) noexcept {
    Binary binary;
    if (Decompose(value, binary) != Kind::kFinite) return std::nullopt;
    RoundingMargin margin{margin_bits, false};
    const Rounded rounded = RoundToFifteenDigits<true>(binary.significand, binary.exponent, &margin);
    if (!margin.clear) return std::nullopt;
    return FromRounded(rounded, binary.negative);
}

std::string PlainNumberText(std::string_view text) {
    static constexpr std::string_view kMinus = "\xE2\x88\x92";
    static constexpr std::string_view kSpaces[] = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89", " ", "\t"};
    const auto strip = [&](bool front) {
        for (bool stripped = true; stripped;) {
            stripped = false;
            for (const std::string_view space : kSpaces) {
                if (front ? text.starts_with(space) : text.ends_with(space)) {
                    front ? text.remove_prefix(space.size()) : text.remove_suffix(space.size());
                    stripped = true;
                }
            }
        }
    };
    strip(true);
    strip(false);
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with(kMinus)) {
            plain += '-';
            i += kMinus.size();
        } else {
            plain += text[i++];
        }
    }
    return plain;
}

long double TableTextToFloat(std::string_view text, char decimal_separator) {
    long double value = 0;
    if (!TryTextToFloat(PlainNumberText(text), decimal_separator, value)) throw ConversionError(text);
    return value;
}

}  // namespace kurvolat
