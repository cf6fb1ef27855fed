/*
 * Reads the regular files and volume label at the root of a disc's last session with libisofs, and
 * builds a new ISO 9660 image as a libburn burn source. Reading goes through an IsoDataSource
 * whose readBlock fetches 2048-byte blocks with burn_read_data, so a drive and an image-file
 * pseudo-drive read alike. Both public functions call startLibisofs first and hold the image in
 * ImagePtr, so early returns release it.
 */
#include "disc/disc_image.h"

#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

#include <filesystem>
#include <memory>

namespace vardelin {

namespace {

// The lambda runs once per process, even if first calls race, so iso_init and the severity setup
// happen a single time.
void startLibisofs() {
    // Once per process; libisofs only reports through return codes here.
    static const bool started = [] {
        iso_init();
        static char never[] = "NEVER", id[] = "vardelin: ";
        iso_set_msgs_severities(never, never, id);
        return true;
    }();
    (void)started;
}

Status isoFailure(int code) {
    return Status::failure(errors::ioError, iso_error_to_msg(code));
}

// Reads blocks of the disc through libburn, so that a real drive and an
// image file are read alike.
int openSource(IsoDataSource*) {
    return ISO_SUCCESS;
}
int closeSource(IsoDataSource*) {
    return ISO_SUCCESS;
}
int readBlock(IsoDataSource* src, uint32_t lba, uint8_t* buffer) {
    // Block lba starts at byte lba*2048, so block 16 is read from byte 32768; the drive comes in
    // the source's data field.
    auto* drive = static_cast<burn::burn_drive*>(src->data);
    off_t count = 0;
    int r = burn::burn_read_data(drive, static_cast<off_t>(lba) * 2048,
                                 reinterpret_cast<char*>(buffer), 2048, &count, 2);
    return r == 1 ? ISO_SUCCESS : ISO_DATA_SOURCE_FAILURE;
}
void freeSource(IsoDataSource*) {}

struct ImageDeleter {
    void operator()(IsoImage* image) const { iso_image_unref(image); }
};
using ImagePtr = std::unique_ptr<IsoImage, ImageDeleter>;

// Appends the stream in 64 KiB pieces; the stream is closed either way, and only a negative last
// read becomes a failure.
Status readStream(IsoStream* stream, std::string& bytes) {
    int r = iso_stream_open(stream);
    if (r < 0) return isoFailure(r);
    char buffer[65536];
    while ((r = iso_stream_read(stream, buffer, sizeof buffer)) > 0) bytes.append(buffer, r);
    iso_stream_close(stream);
    return r < 0 ? isoFailure(r) : Status::success();
}

} // namespace

Status readDiscRootFiles(burn::burn_drive* drive, std::vector<DiscRootFile>& files,
                         std::string* volumeLabel) {
    files.clear();
    burn::burn_disc_status status = burn::burn_disc_get_status(drive);
    // Overwritable media and image files report themselves blank even when
    // they hold an image at block 0; a truly blank disc just fails to import.
    const bool mayBeBlank = status == burn::BURN_DISC_BLANK;
    // No medium or an unreadable one yields an empty list, not an error.
    if (!mayBeBlank && status != burn::BURN_DISC_APPENDABLE && status != burn::BURN_DISC_FULL)
        return Status::success();
    int msc1 = 0;
    // msc1 is the last session's start block; a medium reported blank, or a failed query, reads
    // from block 0.
    if (mayBeBlank || burn::burn_disc_get_msc1(drive, &msc1) <= 0) msc1 = 0;
    startLibisofs();

    IsoDataSource source{0, 1, openSource, closeSource, readBlock, freeSource, drive};
    IsoImage* raw = nullptr;
    int r = iso_image_new("", &raw);
    if (r < 0) return isoFailure(r);
    ImagePtr image(raw);
    IsoReadOpts* ropts = nullptr;
    if ((r = iso_read_opts_new(&ropts, 0)) < 0) return isoFailure(r);
    iso_read_opts_set_start_block(ropts, static_cast<uint32_t>(msc1));
    r = iso_image_import(image.get(), &source, ropts, nullptr);
    iso_read_opts_free(ropts);
    // On a medium reported blank a failed import just means no image is there.
    if (r < 0) return mayBeBlank ? Status::success() : isoFailure(r);
    if (volumeLabel) {
        const char* id = iso_image_get_volume_id(image.get());
        *volumeLabel = id ? id : "";
    }

    IsoDirIter* iter = nullptr;
    if ((r = iso_dir_get_children(iso_image_get_root(image.get()), &iter)) < 0)
        return isoFailure(r);
    Status result;
    IsoNode* node = nullptr;
    // Stops at the first file that fails to read, keeping the files read before it; non-file nodes
    // are skipped.
    while (result.ok() && iso_dir_iter_next(iter, &node) == 1) {
        if (iso_node_get_type(node) != LIBISO_FILE) continue;
        DiscRootFile file{iso_node_get_name(node), {}};
        result = readStream(iso_file_get_stream(reinterpret_cast<IsoFile*>(node)), file.bytes);
        if (result.ok()) files.push_back(std::move(file));
    }
    iso_dir_iter_free(iter);
    return result;
}

Status makeDiscImage(const std::vector<std::string>& paths, const std::string& label,
                     unsigned startBlock, burn_source** source) {
    startLibisofs();
    IsoImage* raw = nullptr;
    int r = iso_image_new(label.c_str(), &raw);
    if (r < 0) return isoFailure(r);
    ImagePtr image(raw);
    iso_image_set_volume_id(image.get(), label.c_str());
    // Each file goes to the root under its base name; a negative code from adding one ends the
    // build with that failure.
    for (const std::string& path : paths) {
        std::string name = std::filesystem::path(path).filename().string();
        r = iso_tree_add_new_node(image.get(), iso_image_get_root(image.get()), name.c_str(),
                                  path.c_str(), nullptr);
        if (r < 0) return isoFailure(r);
    }
    IsoWriteOpts* wopts = nullptr;
    if ((r = iso_write_opts_new(&wopts, 1)) < 0) return isoFailure(r); // 1: Rock Ridge
    iso_write_opts_set_joliet(wopts, 1);
    iso_write_opts_set_relaxed_vol_atts(wopts, 1); // keeps the label's lower case
    // Lays the image out for the block where the new session will start on the medium.
    iso_write_opts_set_ms_block(wopts, startBlock);
    r = iso_image_create_burn_source(image.get(), wopts, source);
    iso_write_opts_free(wopts);
    return r < 0 ? isoFailure(r) : Status::success();
}

} // namespace vardelin
