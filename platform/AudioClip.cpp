/*
 * Holds a clip's format and, once written, its interleaved samples. Create is the one way to make
 * a clip and guarantees positive sizes, which the offset check and the modulo in GetData and
 * SetData rely on. Sample storage is allocated by the first successful SetData; until then reads
 * give silence.
 */
#include "platform/AudioClip.h"

#include "platform/Debug.h"

namespace Ostra {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream) {
    if (lengthSamples <= 0 || channels <= 0 || frequency <= 0) {
        Debug::LogError("AudioClip.Create '" + name + "': samples, channels and frequency must be positive.");
        return nullptr;
    }
    // The constructor is private, so make_shared could not call it.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->SetName(std::move(name));
    clip->sampleFrames = lengthSamples;
    clip->channelCount = channels;
    clip->sampleRate = frequency;
    clip->streamed = stream;
    return clip;
}

bool AudioClip::CheckOffset(int offsetSamples) const {
    // Offsets count frames, not single floats, and an offset equal to the length is already
    // outside.
    if (offsetSamples >= 0 && offsetSamples < sampleFrames) return true;
    Debug::LogError("AudioClip '" + name() + "': the offset " + std::to_string(offsetSamples) +
                        " is outside the clip's " + std::to_string(sampleFrames) + " samples.",
                    this);
    return false;
}

bool AudioClip::GetData(std::vector<float>& out, int offsetSamples) const {
    if (!CheckOffset(offsetSamples)) return false;
    // Widened before multiplying, so a long clip with several channels does not overflow int.
    const std::size_t total = static_cast<std::size_t>(sampleFrames) * static_cast<std::size_t>(channelCount);
    const std::size_t start =
        static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channelCount);
    // The size of out decides how much is read. In a stereo clip of 4 frames total is 8; offset 3
    // starts at 6, so four values come from 6, 7, 0 and 1.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = data.empty() ? 0.0f : data[(start + i) % total];
    return true;
}

bool AudioClip::SetData(const std::vector<float>& in, int offsetSamples) {
    if (!CheckOffset(offsetSamples)) return false;
    const std::size_t total = static_cast<std::size_t>(sampleFrames) * static_cast<std::size_t>(channelCount);
    // The whole clip is allocated as silence, so frames not written yet read as 0. This happens
    // even for an empty input, after which hasData() is true.
    if (data.empty()) data.assign(total, 0.0f);
    const std::size_t start =
        static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channelCount);
    // Input longer than the clip wraps and overwrites what this same call wrote earlier.
    for (std::size_t i = 0; i < in.size(); ++i)
        data[(start + i) % total] = in[i];
    return true;
}

float AudioClip::Sample(int frame, int channel) const {
    // Unlike GetData this neither wraps nor logs. Inside a stereo clip, frame 2 of channel 1 is
    // element 5.
    if (data.empty() || frame < 0 || frame >= sampleFrames || channel < 0 || channel >= channelCount)
        return 0.0f;
    return data[static_cast<std::size_t>(frame) * static_cast<std::size_t>(channelCount) +
                static_cast<std::size_t>(channel)];
}

} // namespace Ostra
