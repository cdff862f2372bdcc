#pragma once
// Copying a file's content between two open descriptors.

namespace brindle::platform {

// Copies from the current offsets to the end. copy_file_range first (the
// kernel may share or offload the data); read/write where it is refused.
// False with errno on a failure.
bool copyContent(int in, int out);

}  // namespace brindle::platform
