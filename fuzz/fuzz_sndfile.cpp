// Sound files as the game reads them: through libsndfile, whole (samples)
// and piece by piece (streams). The bytes are handed over as a file in
// memory, since the game opens sounds by path.
#include "platform/sound/openal/SndfileAudio.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int fd = memfd_create("fuzz.wav", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size)) return 0;
    std::vector<int16_t> pcm;
    zw::SoundFileInfo info;
    std::string error;
    if (zw::DecodeMono16(path, pcm, info, error) && info.frames != int64_t(pcm.size())) __builtin_trap();
    zw::SndfileStream stream;
    if (stream.Open(path, error)) {
        int16_t block[2 * 512];
        for (int i = 0; i < 64 && stream.Read(block, 512) > 0; ++i) {
        }
        stream.Rewind();
        stream.Read(block, 512);
    }
    return 0;
}
