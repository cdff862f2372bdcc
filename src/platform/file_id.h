#pragma once
// Identity of a file-system object on this machine: the device it lives on and
// its inode. Two names reach one object exactly when their identities are equal
// (hard links, links followed, mounts), so an identity taken when a file was
// listed tells later whether a name still holds that file.

#include <cstddef>
#include <cstdint>
#include <functional>

namespace brindle::platform {

struct FileId {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool known() const { return device != 0 || inode != 0; }
    bool operator==(const FileId&) const = default;
};

struct FileIdHash {
    size_t operator()(const FileId& id) const noexcept
    {
        return std::hash<uint64_t>()(id.inode * 0x9E3779B97F4A7C15ull ^ id.device);
    }
};

}  // namespace brindle::platform
