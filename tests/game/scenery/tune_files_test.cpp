// The built background tunes, read back from the files the game plays: each loops without a
// click at its seam and without a gap of silence (a tune faded out at its end and in at its start
// would have no click, but a hole every twenty seconds).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Pcm {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
};

std::uint32_t le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Walks the chunks, as a player would: fmt first, then data.
Pcm readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Pcm pcm;
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") return pcm;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = le(&bytes[at + 4], 4);
        const unsigned char* body = &bytes[at + 8];
        if (id == "fmt ") {
            pcm.channels = static_cast<int>(le(body + 2, 2));
            pcm.rate = static_cast<int>(le(body + 4, 4));
            pcm.bits = static_cast<int>(le(body + 14, 2));
        } else if (id == "data") {
            const std::size_t n = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            for (std::size_t i = 0; i < n; ++i) pcm.samples.push_back(static_cast<std::int16_t>(le(body + 2 * i, 2)));
        }
        at += 8 + size + (size & 1);
    }
    return pcm;
}

double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(count));
}

class TuneFile : public testing::TestWithParam<const char*> {};

TEST_P(TuneFile, LoopsWithoutAClickOrAGap) {
    const Pcm pcm = readWav(std::string(BILGIYOLU_ASSET_DIR) + "/music/" + GetParam() + ".wav");
    ASSERT_EQ(pcm.channels, 1);
    ASSERT_EQ(pcm.bits, 16);
    ASSERT_EQ(pcm.rate, 44100);
    const std::vector<std::int16_t>& s = pcm.samples;
    // Long enough not to tire the ear with its repeats.
    ASSERT_GE(s.size(), static_cast<std::size_t>(15 * pcm.rate));

    // The step across the seam is like the steps beside it.
    int nearby = 0;
    for (std::size_t i = 1; i < 64; ++i)
        nearby = std::max({nearby, std::abs(s[i] - s[i - 1]), std::abs(s[s.size() - i] - s[s.size() - i - 1])});
    const int seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam * 2, nearby * 3 + 8) << "the seam jumps by " << seam << ", steps near it are " << nearby;

    // The tenth of a second on either side of the seam is as loud as the tune is on the whole.
    const std::size_t tenth = static_cast<std::size_t>(pcm.rate / 10);
    const double whole = rms(s, 0, s.size());
    EXPECT_GT(rms(s, 0, tenth), 0.3 * whole);
    EXPECT_GT(rms(s, s.size() - tenth, tenth), 0.3 * whole);
    // And nowhere is it silent or clipped.
    for (std::size_t at = 0; at + tenth <= s.size(); at += tenth) EXPECT_GT(rms(s, at, tenth), 0.1 * whole) << at;
    EXPECT_LT(*std::max_element(s.begin(), s.end()), 32767);
    EXPECT_GT(*std::min_element(s.begin(), s.end()), -32767);
}

INSTANTIATE_TEST_SUITE_P(Tunes, TuneFile, testing::Values("menu", "level"));

}  // namespace
