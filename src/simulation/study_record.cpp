#include "simulation/study_record.h"

#include <array>
#include <cstdint>

#include "model/file_io.h"
#include "simulation/result_set.h"

namespace kellerix {
namespace {

// SHA-256 (FIPS 180-4): the first 32 bits of the fractional parts of the
// cube roots of the first 64 primes, and of the square roots of the
// first 8 for the initial state.
constexpr std::array<std::uint32_t, 64> RoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::uint32_t rotateRight(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void compress(std::array<std::uint32_t, 8>& state, const unsigned char* block)
{
    std::uint32_t w[64];
    for (int t = 0; t < 16; ++t)
        w[t] = std::uint32_t(block[4 * t]) << 24 | std::uint32_t(block[4 * t + 1]) << 16 |
               std::uint32_t(block[4 * t + 2]) << 8 | std::uint32_t(block[4 * t + 3]);
    for (int t = 16; t < 64; ++t) {
        const std::uint32_t s0 = rotateRight(w[t - 15], 7) ^ rotateRight(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 = rotateRight(w[t - 2], 17) ^ rotateRight(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6],
                  h = state[7];
    for (int t = 0; t < 64; ++t) {
        const std::uint32_t s1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choice + RoundConstants[static_cast<std::size_t>(t)] + w[t];
        const std::uint32_t s0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::uint32_t add[8] = {a, b, c, d, e, f, g, h};
    for (std::size_t i = 0; i < 8; ++i) state[i] += add[i];
}

// The columns of a record: the two that tie it to its file, then the
// summary's own, with as many levels as it holds.
std::string recordHeader(std::size_t levels)
{
    std::string text = "parameters_sha256,options";
    for (std::size_t v = 1; v <= levels; ++v)
        text += ",level" + std::to_string(v) + "_max_loss,level" + std::to_string(v) + "_date";
    return text + ",floor_total_max_loss,floor_total_date,sum_wall1,sum_wall2,sum_floor,seconds";
}

}  // namespace

std::string sha256Hex(std::string_view bytes)
{
    std::array<std::uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::size_t whole = bytes.size() / 64 * 64;
    for (std::size_t at = 0; at < whole; at += 64)
        compress(state, reinterpret_cast<const unsigned char*>(bytes.data() + at));
    // The rest, a one bit, zeros and the length in bits: one or two blocks.
    unsigned char tail[128] = {};
    const std::size_t rest = bytes.size() - whole;
    for (std::size_t i = 0; i < rest; ++i) tail[i] = static_cast<unsigned char>(bytes[whole + i]);
    tail[rest] = 0x80;
    const std::size_t tailSize = rest + 1 + 8 <= 64 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    for (int i = 0; i < 8; ++i) tail[tailSize - 1 - static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t at = 0; at < tailSize; at += 64) compress(state, tail + at);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint32_t word : state)
        for (int shift = 28; shift >= 0; shift -= 4) hex += digits[(word >> shift) & 0xf];
    return hex;
}

std::string studyRecordText(const StudyRecord& record)
{
    const StudyRowValues& v = record.Values;
    std::string text = recordHeader(v.Levels.size()) + '\n';
    text += csvField(record.ParametersSha256) + ',' + csvField(record.Options);
    for (const auto& [peak, date] : v.Levels) text += ',' + csvField(peak) + ',' + csvField(date);
    text += ',' + csvField(v.FloorTotal) + ',' + csvField(v.FloorTotalDate);
    for (const std::string& sum : v.Sums) text += ',' + csvField(sum);
    return text + ',' + csvField(v.Seconds) + '\n';
}

std::optional<StudyRecord> parseStudyRecord(std::string_view text)
{
    const std::vector<std::string> lines = csvLines(text);
    if (lines.size() != 2) return std::nullopt;
    const std::vector<std::string> header = csvFields(lines[0]);
    const std::vector<std::string> fields = csvFields(lines[1]);
    constexpr std::size_t Fixed = 2 + 2 + 3 + 1;  // hash, options, floor total, sums, seconds
    if (header.size() < Fixed || (header.size() - Fixed) % 2 != 0 || fields.size() != header.size()) return std::nullopt;
    const std::size_t levels = (header.size() - Fixed) / 2;
    if (lines[0] != recordHeader(levels)) return std::nullopt;
    StudyRecord record;
    record.ParametersSha256 = fields[0];
    record.Options = fields[1];
    std::size_t at = 2;
    for (std::size_t n = 0; n < levels; ++n, at += 2) record.Values.Levels.emplace_back(fields[at], fields[at + 1]);
    record.Values.FloorTotal = fields[at++];
    record.Values.FloorTotalDate = fields[at++];
    for (std::string& sum : record.Values.Sums) sum = fields[at++];
    record.Values.Seconds = fields[at];
    if (record.ParametersSha256.size() != 64) return std::nullopt;
    return record;
}

std::optional<StudyRecord> wholeSetRecord(const std::filesystem::path& folder)
{
    if (!resultSetWhole(folder, {StudyRecordFileName})) return std::nullopt;
    const std::optional<std::string> text = readFileIfExists((folder / StudyRecordFileName).string());
    return text ? parseStudyRecord(*text) : std::nullopt;
}

std::vector<std::string> csvFields(std::string_view line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') {
                fields.back() += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<std::string> csvLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == '\n' && !quoted) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace kellerix
