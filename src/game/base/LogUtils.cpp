/*
 * Expands log messages with numbered placeholders such as {0,8:F2} and hands the result to a
 * listener or, when none is set, to the engine log. FormatStr parses the placeholders, FormatArg
 * picks a standard or a custom number format, and both work on a Decimal, a digit string with a
 * separate point position. Rounding and layout therefore happen on decimal text rather than in
 * floating-point arithmetic. A format that cannot be applied comes back as nullopt, which makes
 * FormatStr return its input text unexpanded. The listener is shared by the D and E calls.
 */
#include "game/base/LogUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/Log.h"

namespace {

// Widths and precisions beyond this are refused rather than allocated.
constexpr int kMaxWidth = 1000;

// A decimal number: value = 0.digits x 10^point. No leading or trailing zeros in `digits`;
// empty digits mean zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

// Restores the Decimal invariant after digits change. Dropping a leading zero must lower the
// point, while dropping a trailing one leaves the value alone: "0012300" with point 4 becomes
// "123" with point 2, which is 12.3 both times. Zero ends as empty digits with point 0.
void Trim(Decimal& d) {
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

Decimal FromInteger(std::int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude does not
    // fit in a signed one.
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    Trim(d);
    return d;
}

// Splits "d.ddde+XX" (as printed by printf or to_chars) into a Decimal.
Decimal FromScientific(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] != '.') d.digits += text[i];
    }
    int exponent = 0;
    if (i < text.size()) {
        ++i;
        // from_chars accepts a minus sign but not a plus, so the plus is stepped over first.
        if (i < text.size() && text[i] == '+') ++i;
        std::from_chars(text.data() + i, text.data() + text.size(), exponent);
    }
    // The text has one digit before its point while Decimal has none, hence the extra one:
    // "1.25e+01" gives digits "125" and point 2, so 0.125 x 10^2 = 12.5.
    d.point = exponent + 1;
    Trim(d);
    return d;
}

// The value with `significant` correctly rounded significant digits.
Decimal FromFloating(double v, int significant) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, v);
    return FromScientific(buf);
}

// The shortest digits that read back as the same float or double.
template <typename F>
Decimal Shortest(F v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return FromScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

// Adds one to the last of the `keep` digits already cut to length, carrying through nines. "99"
// becomes "00", then gains a leading 1 and a higher point, so 0.99 x 10^2 turns into 0.100 x 10^3.
// With keep 0 the carry alone produces the digit, which is how 0.6 rounds to 1.
void RoundUpDigits(Decimal& d, int keep) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
        d.digits[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i < 0) {
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
    } else {
        ++d.digits[static_cast<std::size_t>(i)];
    }
}

// Keeps `keep` leading digits, rounding half away from zero.
void RoundDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    // A negative count means the value lies below a tenth of the last kept place, so it becomes
    // zero: 0.04 to no decimals has point -1 and keeps -1 digits.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    // Looking at the first dropped digit is enough, because 5 or more there already means at least
    // half. The sign is held apart, so this works on the magnitude.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) RoundUpDigits(d, keep);
    Trim(d);
}

// The point counts the digits before the decimal point, so adding the decimals gives the digits to
// keep: "12345" with point 2 and two decimals keeps four and becomes 12.35.
void RoundDecimals(Decimal& d, int decimals) { RoundDigits(d, d.point + decimals); }

// Zeros fill the places between the last stored digit and the point, so "12" with point 4 gives
// 1200. A value below one yields empty text unless minDigits asks for a zero.
std::string IntegerDigits(const Decimal& d, int minDigits) {
    std::string s;
    for (int i = 0; i < d.point; ++i) {
        s += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    }
    if (static_cast<int>(s.size()) < minDigits) s.insert(0, static_cast<std::size_t>(minDigits) - s.size(), '0');
    return s;
}

// Cuts without rounding, so callers round first. Positions before the first stored digit read as
// zero: "5" with point -1 and count 2 gives "05", the fraction of 0.05.
std::string FractionDigits(const Decimal& d, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        const int idx = d.point + i;
        s += idx >= 0 && idx < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(idx)] : '0';
    }
    return s;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits still to come are a multiple of three; "1234567" gets
        // one before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string Fixed(const Decimal& d, int decimals, bool group) {
    // A value that was rounded to zero loses its sign here, so -0.001 with two decimals prints as
    // 0.00.
    std::string out = d.negative && !d.digits.empty() ? "-" : "";
    const std::string whole = IntegerDigits(d, 1);
    out += group ? Grouped(whole) : whole;
    if (decimals > 0) out += "." + FractionDigits(d, decimals);
    return out;
}

std::string Exponent(int exponent, char letter, int minDigits) {
    // The sign is written separately and does not count towards minDigits: exponent 5 with three
    // digits gives E+005.
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return std::string(1, letter) + (exponent < 0 ? "-" : "+") + digits;
}

// d.ddd (exactly `decimals` digits after the point when `pad`, else without trailing zeros).
std::string Scientific(const Decimal& d, int decimals, bool pad, char letter, int minExponentDigits) {
    std::string out = d.negative && !d.digits.empty() ? "-" : "";
    const int exponent = d.digits.empty() ? 0 : d.point - 1;
    out += d.digits.empty() ? '0' : d.digits[0];
    std::string rest;
    for (int i = 1; i <= decimals; ++i) {
        rest += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    }
    if (!pad) {
        while (!rest.empty() && rest.back() == '0') rest.pop_back();
    }
    if (!rest.empty()) out += "." + rest;
    return out + Exponent(exponent, letter, minExponentDigits);
}

// Fixed notation unless the exponent is -5 or below, or reaches `limit` (or the digit count,
// when there are more digits than that); no trailing zeros.
std::string General(const Decimal& d, int limit, char letter) {
    const int exponent = d.digits.empty() ? 0 : d.point - 1;
    // With limit 7, the single digit of 1E+07 has exponent 7 and goes scientific, while 12345678
    // has eight digits, which raises the bound to 8 and keeps it fixed. Zero has exponent 0 and
    // callers pass a limit of at least 1, so Scientific is not reached with empty digits.
    if (exponent > -5 && exponent < std::max(limit, static_cast<int>(d.digits.size()))) {
        const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
        std::string out = d.negative ? "-" : "";
        out += IntegerDigits(d, 1);
        if (decimals > 0) out += "." + FractionDigits(d, decimals);
        return out;
    }
    return Scientific(d, static_cast<int>(d.digits.size()) - 1, false, letter, 2);
}

bool IsIntegral(const LogArg& a) { return std::holds_alternative<std::int32_t>(a) || std::holds_alternative<std::int64_t>(a); }

// Expects an argument for which IsIntegral holds; std::get throws for another type.
std::int64_t IntegralOf(const LogArg& a) {
    if (const auto* v = std::get_if<std::int32_t>(&a)) return *v;
    return std::get<std::int64_t>(a);
}

// Widening a float to double is exact, so its digits are those of the stored float. Strings must
// be handled before this call.
double FloatingOf(const LogArg& a) {
    if (const auto* v = std::get_if<float>(&a)) return *v;
    return std::get<double>(a);
}

bool IsSingle(const LogArg& a) { return std::holds_alternative<float>(a); }

// Exact digits of the argument (for floating values, far more than any rounding needs).
Decimal ExactOf(const LogArg& a) { return IsIntegral(a) ? FromInteger(IntegralOf(a)) : FromFloating(FloatingOf(a), 40); }

std::string ShortestText(const LogArg& a) {
    if (IsIntegral(a)) return std::to_string(IntegralOf(a));
    if (IsSingle(a)) return General(Shortest(std::get<float>(a)), 7, 'E');
    return General(Shortest(std::get<double>(a)), 15, 'E');
}

// Handles one format letter plus precision, where -1 means none was given. Clearing bit 0x20 folds
// the letter to upper case for the switch, while `letter` keeps its case to choose between e and E
// or the case of hex digits.
std::optional<std::string> FormatStandard(const LogArg& a, char letter, int precision) {
    const char upper = static_cast<char>(letter & ~0x20);
    switch (upper) {
        case 'D': {
            if (!IsIntegral(a)) return std::nullopt;
            Decimal d = FromInteger(IntegralOf(a));
            // The precision counts digits without the sign, so -5 with D3 gives -005. The minimum
            // of 1 makes zero print as 0, since its Decimal has no digits.
            std::string digits = IntegerDigits(d, std::max(precision, 1));
            return (d.negative ? "-" : "") + digits;
        }
        case 'X': {
            if (!IsIntegral(a)) return std::nullopt;
            // The 32-bit case goes through uint32 so that the sign is not extended: an int32 of -1
            // prints as FFFFFFFF, an int64 of -1 as sixteen F digits.
            const std::uint64_t bits = std::holds_alternative<std::int32_t>(a)
                                           ? static_cast<std::uint32_t>(std::get<std::int32_t>(a))
                                           : static_cast<std::uint64_t>(std::get<std::int64_t>(a));
            char buf[32];
            auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
            std::string out(buf, res.ptr);
            if (upper == letter) {
                for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            if (static_cast<int>(out.size()) < precision) out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
            return out;
        }
        case 'F':
        case 'N': {
            const int decimals = precision < 0 ? 2 : precision;
            Decimal d = ExactOf(a);
            RoundDecimals(d, decimals);
            return Fixed(d, decimals, upper == 'N');
        }
        case 'P': {
            const int decimals = precision < 0 ? 2 : precision;
            Decimal d = ExactOf(a);
            // Moving the point by two multiplies by 100. Zero must keep point 0, or IntegerDigits
            // would fill two places and print 00.
            if (!d.digits.empty()) d.point += 2;
            RoundDecimals(d, decimals);
            return Fixed(d, decimals, true) + " %";
        }
        case 'E': {
            const int decimals = precision < 0 ? 6 : precision;
            Decimal d = ExactOf(a);
            // One digit stands before the point, so E2 keeps three: 1234.5 becomes 1.23E+003.
            RoundDigits(d, decimals + 1);
            return Scientific(d, decimals, true, letter == 'e' ? 'e' : 'E', 3);
        }
        case 'G': {
            const char e = letter == 'g' ? 'e' : 'E';
            // G and G0 both use the shortest form that reads back as the same value.
            if (precision <= 0) {
                if (IsIntegral(a)) return std::to_string(IntegralOf(a));
                Decimal d = IsSingle(a) ? Shortest(std::get<float>(a)) : Shortest(std::get<double>(a));
                return General(d, IsSingle(a) ? 7 : 15, e);
            }
            Decimal d = ExactOf(a);
            // The precision is both the digit count and the limit for fixed notation: 1234.5 with
            // G3 keeps "123", has exponent 3 and prints as 1.23E+03.
            RoundDigits(d, precision);
            return General(d, precision, e);
        }
        case 'R':
            return ShortestText(a);
        default:
            return std::nullopt;
    }
}

// One section of a custom numeric format, laid out from the left.
std::optional<std::string> FormatCustomSection(Decimal d, std::string_view section, bool withSign) {
    // The first pass measures the section, the second, further down, writes it. Both must skip
    // escapes and quoted text in the same way, or the placeholder counts would not match the
    // digits written. `firstZero` is the index of the leftmost 0 placeholder before the point.
    int intPlaces = 0, firstZero = -1, fracPlaces = 0, fracZeros = 0, percent = 0, scale = 0;
    int pendingCommas = 0;
    bool point = false, group = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const auto end = section.find(c, i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            i = end;
        } else if (c == '0' || c == '#') {
            if (!point) {
                // A comma with digit placeholders on both sides asks for grouping, as in "#,##0".
                if (pendingCommas > 0 && intPlaces > 0) group = true;
                pendingCommas = 0;
                if (c == '0' && firstZero < 0) firstZero = intPlaces;
                ++intPlaces;
            } else {
                ++fracPlaces;
                if (c == '0') fracZeros = fracPlaces;
            }
        } else if (c == '.') {
            if (!point) {
                // Commas directly before the point divide by 1000 each instead of grouping. Those
                // at the end of a section without a point are added after the loop, so "0,," shows
                // 12000000 as 12.
                scale += pendingCommas;
                pendingCommas = 0;
            }
            point = true;
        } else if (c == ',') {
            if (!point && intPlaces > 0) ++pendingCommas;
        } else if (c == '%') {
            ++percent;
        }
    }
    scale += pendingCommas;

    // Each percent sign multiplies by 100 and each scaling comma divides by 1000. This has to come
    // before rounding, so that the decimals are counted on the displayed value.
    if (!d.digits.empty()) d.point += 2 * percent - 3 * scale;
    RoundDecimals(d, fracPlaces);
    // Places from the leftmost 0 to the point are mandatory, even where they are written as #:
    // "#0##" pads to three digits. With # alone, zero has no whole digits.
    const int minInt = firstZero < 0 ? 0 : intPlaces - firstZero;
    std::string whole = IntegerDigits(d, minInt);
    std::string fraction = FractionDigits(d, fracPlaces);
    while (static_cast<int>(fraction.size()) > fracZeros && fraction.back() == '0') fraction.pop_back();

    std::string out = withSign && d.negative && !d.digits.empty() ? "-" : "";
    // The difference between real digits and placeholders. Positive, as with 1234 in "00", the
    // first placeholder also writes the two surplus digits; negative, as with 5 in "##0", the
    // first two placeholders write nothing.
    const int offset = static_cast<int>(whole.size()) - intPlaces;
    int intSeen = 0, fracSeen = 0;
    bool pointDone = false;
    auto emitWholeDigit = [&](int idx) {
        out += whole[static_cast<std::size_t>(idx)];
        const int fromRight = static_cast<int>(whole.size()) - 1 - idx;
        if (group && fromRight > 0 && fromRight % 3 == 0) out += ',';
    };
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\\') {
            if (i + 1 < section.size()) out += section[++i];
        } else if (c == '\'' || c == '"') {
            const auto end = section.find(c, i + 1);
            // The closing quote exists, because the first pass returned on an unterminated one.
            out.append(section.substr(i + 1, end - i - 1));
            i = end;
        } else if ((c == '0' || c == '#') && !pointDone) {
            if (intSeen == 0) {
                for (int k = 0; k < offset; ++k) emitWholeDigit(k);
            }
            const int idx = intSeen + offset;
            if (idx >= 0) emitWholeDigit(idx);
            ++intSeen;
        } else if (c == '0' || c == '#') {
            // Trailing zeros beyond the last mandatory place were trimmed from `fraction`, so the
            // remaining # places write nothing: 1.5 in "0.0##" stays 1.5.
            if (fracSeen < static_cast<int>(fraction.size())) out += fraction[static_cast<std::size_t>(fracSeen)];
            ++fracSeen;
        } else if (c == '.') {
            if (!pointDone) {
                // Without a placeholder before the point, the whole digits are written here, so
                // 12.5 in ".00" gives 12.50.
                if (intPlaces == 0) {
                    for (int k = 0; k < offset; ++k) emitWholeDigit(k);
                }
                // The point goes away together with an empty fraction: 3 in "0.##" prints as 3.
                if (!fraction.empty()) out += '.';
            }
            pointDone = true;
        } else if (c == ',') {
            // Grouping and scaling are applied to the digits above.
        } else {
            out += c;
        }
    }
    return out;
}

// Splits at semicolons outside quotes and escapes. The result has at least one entry, so callers
// may read the first without a check.
std::vector<std::string_view> Sections(std::string_view pattern) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const auto end = pattern.find(c, i + 1);
            // The rest, broken quote included, becomes the last section, and FormatCustomSection
            // refuses it if it is chosen.
            if (end == std::string_view::npos) break;
            i = end;
        } else if (c == ';') {
            parts.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(pattern.substr(start));
    return parts;
}

// Sections stand for positive, negative and zero values; an empty or absent one falls back to the
// first. The negative section supplies its own marking, so no minus is added: -5 in "0;(0)" gives
// (5). The choice is made before rounding.
std::optional<std::string> FormatCustom(const LogArg& a, std::string_view pattern) {
    Decimal d;
    if (IsIntegral(a)) {
        d = FromInteger(IntegralOf(a));
    } else {
        // Custom formats work on the digits that print back the value, as shown to people.
        d = FromFloating(FloatingOf(a), IsSingle(a) ? 7 : 15);
    }
    const auto sections = Sections(pattern);
    if (sections.size() >= 3 && d.digits.empty() && !sections[2].empty()) {
        return FormatCustomSection(d, sections[2], false);
    }
    if (sections.size() >= 2 && d.negative && !d.digits.empty() && !sections[1].empty()) {
        return FormatCustomSection(d, sections[1], false);
    }
    return FormatCustomSection(d, sections[0], true);
}

// Strings ignore the pattern. NaN and infinities are answered before digit extraction, because
// their printed names would otherwise be read as digits.
std::optional<std::string> FormatArg(const LogArg& a, std::string_view pattern) {
    if (const auto* s = std::get_if<std::string>(&a)) return *s;
    if (!IsIntegral(a)) {
        const double v = FloatingOf(a);
        if (std::isnan(v)) return std::string("NaN");
        if (std::isinf(v)) return std::string(v < 0 ? "-Infinity" : "Infinity");
    }
    if (pattern.empty()) return ShortestText(a);
    const bool letter = std::isalpha(static_cast<unsigned char>(pattern[0])) != 0;
    // A letter followed by nothing but digits is a standard format, so F2 is standard and 0.00 is
    // custom. The length cap leaves at most nine digits, which fit in an int.
    bool standard = letter && pattern.size() <= 10;
    for (std::size_t i = 1; standard && i < pattern.size(); ++i) {
        standard = std::isdigit(static_cast<unsigned char>(pattern[i])) != 0;
    }
    if (standard) {
        int precision = -1;
        if (pattern.size() > 1) std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), precision);
        if (precision > kMaxWidth) return std::nullopt;
        return FormatStandard(a, pattern[0], precision);
    }
    return FormatCustom(a, pattern);
}

bool IsSpace(char c) { return c == ' '; }

}  // namespace

// The function-local static is built on first use, so logging during static initialisation of
// other code finds a valid, empty listener.
LogUtils::Listener& LogUtils::CurrentListener() {
    static Listener listener;
    return listener;
}

void LogUtils::SetListener(Listener listener) { CurrentListener() = std::move(listener); }
bool LogUtils::HasListener() { return static_cast<bool>(CurrentListener()); }

// A listener replaces the engine log rather than adding to it. The message is written as it
// stands, braces included. In the overload with arguments it views a temporary string, so a
// listener that keeps the text must copy it.
void LogUtils::D(std::string_view message) {
    if (auto& l = CurrentListener()) {
        l(Kind::Debug, message);
    } else {
        engine::log::Debug(message);
    }
}

void LogUtils::D(std::string_view format, const std::vector<LogArg>& args) { D(FormatStr(format, args)); }

void LogUtils::E(std::string_view message) {
    if (auto& l = CurrentListener()) {
        l(Kind::Error, message);
    } else {
        engine::log::Error(message);
    }
}

void LogUtils::E(std::string_view format, const std::vector<LogArg>& args) { E(FormatStr(format, args)); }

// Succeeds as a whole or not at all: one malformed or unusable placeholder discards the partial
// output and returns the text as given. For example, {0,-6:F2} with 1.5 yields "1.50" followed by
// two spaces. Doubled braces yield single ones.
std::string LogUtils::FormatStr(std::string_view text, const std::vector<LogArg>& args) {
    std::string out;
    out.reserve(text.size() + 16);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < n && text[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return std::string(text);
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && text[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        ++i;
        std::size_t index = 0;
        const std::size_t digitsStart = i;
        // Stopping after six digits keeps the index from overflowing; a seventh digit is rejected
        // just below.
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i])) && i - digitsStart < 6) {
            index = index * 10 + static_cast<std::size_t>(text[i] - '0');
            ++i;
        }
        if (i == digitsStart || (i < n && std::isdigit(static_cast<unsigned char>(text[i])))) return std::string(text);
        while (i < n && IsSpace(text[i])) ++i;
        int alignment = 0;
        if (i < n && text[i] == ',') {
            ++i;
            while (i < n && IsSpace(text[i])) ++i;
            const bool left = i < n && text[i] == '-';
            if (left) ++i;
            const std::size_t start = i;
            while (i < n && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 5) {
                alignment = alignment * 10 + (text[i] - '0');
                ++i;
            }
            // The limit is checked on the magnitude, before the sign is applied, and bounds the
            // padding that one placeholder can request.
            if (i == start || alignment > kMaxWidth) return std::string(text);
            if (left) alignment = -alignment;
            while (i < n && IsSpace(text[i])) ++i;
        }
        std::string_view pattern;
        if (i < n && text[i] == ':') {
            const std::size_t start = ++i;
            while (i < n && text[i] != '}' && text[i] != '{') ++i;
            pattern = text.substr(start, i - start);
        }
        // The pattern scan also stops at an opening brace, so a pattern containing one ends up
        // here and is refused.
        if (i >= n || text[i] != '}') return std::string(text);
        ++i;
        if (index >= args.size()) return std::string(text);
        auto formatted = FormatArg(args[index], pattern);
        if (!formatted) return std::string(text);
        // Alignment is a minimum width: longer text is not cut. Negative values pad on the right,
        // positive ones on the left.
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        if (formatted->size() < width) {
            const std::string pad(width - formatted->size(), ' ');
            *formatted = alignment < 0 ? *formatted + pad : pad + *formatted;
        }
        out += *formatted;
    }
    return out;
}
