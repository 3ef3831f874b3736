/*
 * Exposes a resource as a read cursor over the bytes FindResourceData returns; Read and Skip move
 * position_ forward, clamped at the end of the data.
 */
#include "resources.h"

#include <algorithm>
#include <cstring>

EResNotFound::EResNotFound(const std::string& name)
    : Exception(name + " リソースが見つかりません")
{
}

TResourceStream::TResourceStream(TModule, const std::string& name, const std::string& type)
    : name_(name), data_(FindResourceData(name, type))
{
    // Only a null data pointer counts as missing, so a resource that exists but holds no bytes
    // still opens.
    if (data_.data() == nullptr)
        throw EResNotFound(name);
}

std::size_t TResourceStream::Read(void* buffer, std::size_t count)
{
    // position_ never passes size, so this cannot wrap; at the end n is 0.
    const std::size_t n = std::min(count, data_.size() - position_);
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
}

void TResourceStream::Skip(std::size_t count)
{
    position_ += std::min(count, data_.size() - position_);
}
