#include "store/entity.h"

#include "foundation/file_errors.h"
#include "store/control_file.h"
#include "store/record_codec.h"

#include <string>

namespace vardelin {
namespace {

constexpr int kMaxRecordNo = 32767; // record numbers are 16-bit

Status recordError(int error, const char* operation, int recordNo = 0) {
    return Status::failure(
        error, withFileErrorReason("Error " + std::to_string(error) + " in " + operation, error,
                                   recordNo > 0 ? "record " + std::to_string(recordNo) : ""));
}

} // namespace

Entity::~Entity() {
    closeFiles();
}

void Entity::setFileNames() {
    files = vardelin::setFileNames(settings_->workDirectory, settings_->programFolder, entityCode);
}

Status Entity::openEntityFiles() {
    closeFiles();
    openFailed = false;
    int error = records_.open(files.recordFile);
    // The lock keeps a second running copy out; it answers 70 as a shared file would.
    if (error == 0) error = records_.lockExclusive();
    if (error == 0) error = index_.open(files.indexFile);
    if (error != 0) {
        closeFiles();
        openFailed = true;
        return Status::failure(error, fileErrorTextOpening(error));
    }
    return Status::success();
}

void Entity::closeFiles() {
    records_.close();
    index_.close();
}

Status Entity::releaseEntity() {
    Status status;
    if (entityOpen) {
        control.inUseMarker = "RGB";
        status = PutControl();
        closeFiles();
        entityOpen = false;
    }
    return status;
}

Status Entity::releaseEntityAsStored() {
    if (!entityOpen) return Status::success();
    const Control held = control;
    Status status = GetControl();
    if (status) {
        control.inUseMarker = "RGB";
        status = PutControl();
    } else {
        control = held;
    }
    closeFiles();
    entityOpen = false;
    return status;
}

Status Entity::GetRecord(int recordNo, Asset& asset) const {
    if (!records_.isOpen()) return recordError(errors::badFileNumber, "GetRecord");
    if (recordNo < 1 || recordNo > kMaxRecordNo)
        return recordError(errors::badRecordNumber, "GetRecord");
    RecordBytes bytes{};
    std::size_t got = 0;
    int error = records_.readAt(static_cast<std::uint64_t>(recordNo - 1) * kRecordLength,
                                bytes.data(), bytes.size(), &got);
    if (error == 0 && got < kRecordLength) error = errors::endOfFile;
    if (error == 0) error = decodeRecord(bytes, settings_->dates, asset);
    return error == 0 ? Status::success() : recordError(error, "GetRecord", recordNo);
}

Status Entity::PutRecord(int recordNo, const Asset& asset) {
    if (!records_.isOpen()) return recordError(errors::badFileNumber, "PutRecord");
    if (recordNo < 1 || recordNo > kMaxRecordNo)
        return recordError(errors::badRecordNumber, "PutRecord");
    RecordBytes bytes = encodeRecord(asset, settings_->dates);
    int error = records_.writeAt(static_cast<std::uint64_t>(recordNo - 1) * kRecordLength,
                                 bytes.data(), bytes.size());
    return error == 0 ? Status::success() : recordError(error, "PutRecord", recordNo);
}

int Entity::recordsInFile() const {
    std::uint64_t bytes = 0;
    if (records_.size(bytes) != 0) return 0;
    return static_cast<int>(bytes / kRecordLength);
}

Status Entity::GetControl() {
    return readControlFile(files.controlFile, settings_->dates, control);
}

Status Entity::PutControl() {
    return writeControlFile(files.controlFile, control);
}

} // namespace vardelin
