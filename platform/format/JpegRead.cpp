// JPEG through libjpeg-turbo. Its errors leave by longjmp, so the decoding
// steps below hold no object with a destructor; the picture's memory belongs
// to the caller.
#include "platform/format/Image.h"
#include "platform/format/ImageSize.h"
#include "util/Errors.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace zw {
namespace {

// Progressive files may repeat scans without end; each one walks the whole
// picture again, so a small file could keep us busy for minutes.
constexpr int kMaxScans = 500;

struct JpegJob {
    jpeg_decompress_struct info;
    jpeg_error_mgr err;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

JpegJob* JobOf(j_common_ptr c) {
    return static_cast<JpegJob*>(c->client_data);
}

[[noreturn]] void OnError(j_common_ptr c) {
    JpegJob* job = JobOf(c);
    c->err->format_message(c, job->message);
    std::longjmp(job->jump, 1);
}

// Warnings (a file cut short, bad restart markers) are not printed: the
// decoder fills what is missing and the picture is still whole.
void OnMessage(j_common_ptr, int) {}

void OnProgress(j_common_ptr c) {
    auto* d = reinterpret_cast<j_decompress_ptr>(c);
    if (d->input_scan_number <= kMaxScans) return;
    JpegJob* job = JobOf(c);
    std::snprintf(job->message, sizeof job->message, "more than %d scans", kMaxScans);
    std::longjmp(job->jump, 1);
}

// Reads the header; false with job->message on an error.
bool ReadHeader(JpegJob* job, const uint8_t* data, size_t size) {
    job->info.err = jpeg_std_error(&job->err);
    job->err.error_exit = OnError;
    job->err.emit_message = OnMessage;
    job->message[0] = 0;
    if (setjmp(job->jump)) return false;
    jpeg_create_decompress(&job->info);
    job->info.client_data = job;
    job->progress.progress_monitor = OnProgress;
    job->info.progress = &job->progress;
    jpeg_mem_src(&job->info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&job->info, TRUE);
    return true;
}

// Decodes into width x height RGBA pixels; false with job->message on an error.
bool Decode(JpegJob* job, uint8_t* pixels, size_t rowBytes) {
    if (setjmp(job->jump)) return false;
    job->info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&job->info);
    while (job->info.output_scanline < job->info.output_height) {
        JSAMPROW row = pixels + size_t(job->info.output_scanline) * rowBytes;
        jpeg_read_scanlines(&job->info, &row, 1);
    }
    jpeg_finish_decompress(&job->info);
    return true;
}

struct JobGuard {
    JpegJob* job;
    ~JobGuard() { jpeg_destroy_decompress(&job->info); }
};

} // namespace

Image ReadJpeg(const uint8_t* data, size_t size, const std::string& name) {
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8) throw EConvertError(name + ": not a JPEG file");
    if (size > size_t(UINT32_MAX)) throw EInOutError(name + ": JPEG file is too large");
    JpegJob job{};
    JobGuard guard{&job};
    if (!ReadHeader(&job, data, size))
        throw EConvertError(name + ": not a valid JPEG image (" + job.message + ")");
    CheckImageSize(job.info.image_width, job.info.image_height, size, name, "JPEG");
    Image img(int(job.info.image_width), int(job.info.image_height));
    if (!Decode(&job, img.Data(), size_t(img.Width()) * 4))
        throw EConvertError(name + ": JPEG image cannot be decoded (" + job.message + ")");
    return img;
}

} // namespace zw
