// StorageFault: the passing disk problems a saved file meets, made for real in a test's
// temporary folder and lifted again: a full disk (a tiny tmpfs, where this process may
// mount one), a read-only file or folder, a folder or FIFO in place of a side file, a
// lock held by another connection. Read-only faults hold for root as well: while one is
// in place this thread gives up the capabilities that let root write anyway.
#pragma once

#include "engine/storage/detail/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace zr::test
{
// Drops (or gives back) the file-permission overrides from this thread's effective set.
inline void SetPermissionOverrides(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return;
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
    {
        const unsigned bit = 1u << (capability % 32);
        if (on)
            data[capability / 32].effective |= data[capability / 32].permitted & bit;
        else
            data[capability / 32].effective &= ~bit;
    }
    syscall(SYS_capset, &header, data);
}

class StorageFault
{
public:
    virtual ~StorageFault() = default;
    // Sets the fault up around file; returns a reason to skip when this machine cannot.
    virtual std::string Make(const std::filesystem::path& file) = 0;
    virtual void Lift() = 0;
};

class ReadOnlyFault final : public StorageFault
{
public:
    explicit ReadOnlyFault(bool folder) : folder_(folder) {}
    std::string Make(const std::filesystem::path& file) override
    {
        target_ = folder_ ? file.parent_path() : file;
        ::chmod(target_.c_str(), folder_ ? 0555 : 0444);
        SetPermissionOverrides(false);
        return "";
    }
    void Lift() override
    {
        SetPermissionOverrides(true);
        ::chmod(target_.c_str(), folder_ ? 0755 : 0644);
    }

private:
    bool folder_;
    std::filesystem::path target_;
};

class SideFileFault final : public StorageFault
{
public:
    SideFileFault(const char* suffix, bool fifo) : suffix_(suffix), fifo_(fifo) {}
    std::string Make(const std::filesystem::path& file) override
    {
        side_ = file.string() + suffix_;
        if (fifo_)
            ::mkfifo(side_.c_str(), 0644);
        else
            std::filesystem::create_directory(side_);
        return "";
    }
    void Lift() override { std::filesystem::remove(side_); }

private:
    const char* suffix_;
    bool fifo_;
    std::filesystem::path side_;
};

// Another connection holds the file's exclusive lock.
class LockFault final : public StorageFault
{
public:
    std::string Make(const std::filesystem::path& file) override
    {
        Result<std::unique_ptr<SqliteDatabase>> opened = SqliteDatabase::OpenUnchecked(file);
        if (!opened)
            return "cannot lock the file: " + opened.Error();
        holder_ = std::move(opened.Value());
        if (!holder_->Execute("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE"))
            return "cannot lock the file: " + holder_->LastError();
        return "";
    }
    void Lift() override
    {
        if (holder_)
            holder_->Execute("COMMIT");
        holder_.reset();
    }

private:
    std::unique_ptr<SqliteDatabase> holder_;
};

// The file's folder is a tmpfs of a few pages, filled to the last byte.
class FullDiskFault final : public StorageFault
{
public:
    static constexpr const char* kSize = "size=64k";

    // The file must be made after Mount and before Make, inside the mounted folder.
    std::string Mount(const std::filesystem::path& folder)
    {
        std::filesystem::create_directories(folder);
        if (::mount("ziprun-test", folder.c_str(), "tmpfs", 0, kSize) != 0)
            return std::string("cannot mount a small tmpfs here: ") + std::strerror(errno);
        folder_ = folder;
        return "";
    }
    std::string Make(const std::filesystem::path& file) override
    {
        filler_ = file.parent_path() / "filler";
        std::ofstream out(filler_, std::ios::binary);
        const std::string block(512, 'f');
        while (out.write(block.data(), std::streamsize(block.size())) && out.flush())
        {
        }
        return "";
    }
    void Lift() override { std::filesystem::remove(filler_); }
    ~FullDiskFault() override
    {
        if (!folder_.empty())
            ::umount2(folder_.c_str(), MNT_DETACH);
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path filler_;
};
} // namespace zr::test
