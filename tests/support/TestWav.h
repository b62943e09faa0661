// Writes small sine-wave WAV files for tests that need real sounds to play.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace testing_support {

// A 16-bit mono 22050 Hz 440 Hz sine of `seconds`.
inline bool writeSineWav(const std::string& file, double seconds)
{
    auto put = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    constexpr uint32_t rate = 22050;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string samples;
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = std::sin(2.0 * M_PI * 440.0 * i / rate) * 12000.0;
        put(samples, static_cast<uint16_t>(static_cast<int16_t>(v)), 2);
    }
    std::string wav = "RIFF";
    put(wav, 36 + static_cast<uint32_t>(samples.size()), 4);
    wav += "WAVEfmt ";
    put(wav, 16, 4);
    put(wav, 1, 2);          // PCM
    put(wav, 1, 2);          // mono
    put(wav, rate, 4);
    put(wav, rate * 2, 4);   // bytes per second
    put(wav, 2, 2);          // block align
    put(wav, 16, 2);         // bits per sample
    wav += "data";
    put(wav, static_cast<uint32_t>(samples.size()), 4);
    wav += samples;
    std::ofstream out(file, std::ios::binary);
    out << wav;
    return static_cast<bool>(out);
}

}  // namespace testing_support
