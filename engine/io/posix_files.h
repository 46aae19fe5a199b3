#pragma once
// Small POSIX file helpers shared by the stores that must survive a kill or a power cut.
#include <cstddef>
#include <string>

namespace engine::posix {

// $HOME, else the password database's home folder, else ".".
std::string homeDir();
// Writes all of `size` bytes to `fd`, riding over short writes and signals.
bool writeAll(int fd, const void* data, std::size_t size);
// Makes a rename inside `folder` durable: without this a power cut can bring back the old name.
bool syncFolder(const std::string& folder);

}  // namespace engine::posix
