#pragma once

#include "platform/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

// A sound: a number of sample frames at a frequency, with optional PCM data (interleaved floats).
class AudioClip : public Object {
public:
    // None, with an error, unless samples, channels and frequency are all positive.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream);

    std::string_view TypeName() const override { return "Ostra.AudioClip"; }

    int samples() const { return sampleFrames; }
    int channels() const { return channelCount; }
    int frequency() const { return sampleRate; }
    float length() const { return static_cast<float>(sampleFrames) / static_cast<float>(sampleRate); }
    bool isStreamed() const { return streamed; }
    // True once SetData has given the clip its PCM data.
    bool hasData() const { return !data.empty(); }

    // Fills `out` (interleaved) from sample frame `offsetSamples`, wrapping at the end; zeros
    // without data. A bad offset logs an error and gives false.
    bool GetData(std::vector<float>& out, int offsetSamples) const;
    // Writes interleaved samples from frame `offsetSamples`, wrapping at the end.
    bool SetData(const std::vector<float>& in, int offsetSamples);
    // One sample of one channel; 0 outside the clip or without data.
    float Sample(int frame, int channel) const;

private:
    AudioClip() = default;
    bool CheckOffset(int offsetSamples) const;

    int sampleFrames = 0;
    int channelCount = 0;
    int sampleRate = 0;
    bool streamed = false;
    std::vector<float> data;
};

} // namespace Ostra
