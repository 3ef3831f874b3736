// Resources stored in the executable by the resource compiler, and the mouse.
#include "backend_win32.h"

#include "toolkit/resources.h"
#include "toolkit/runtime.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

std::span<const std::uint8_t> Resource(const wchar_t* name, const wchar_t* type)
{
    HMODULE module = ModuleInstance();
    HRSRC found = FindResourceW(module, name, type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return {static_cast<const std::uint8_t*>(data), std::size_t(SizeofResource(module, found))};
}

// An icon group as the resource compiler stores it: the icon file's
// directory with each image's file offset replaced by the id of an RT_ICON
// resource that holds the image.
#pragma pack(push, 2)
struct GroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// The icon file put back together from its group and images, made once and
// kept for the run so the span stays valid.
std::span<const std::uint8_t> IconFile(const std::wstring& name)
{
    static std::map<std::wstring, std::vector<std::uint8_t>> files;
    if (auto it = files.find(name); it != files.end())
        return it->second;
    const auto group = Resource(name.c_str(), RT_GROUP_ICON);
    if (group.size() < 6)
        return {};
    WORD count = 0;
    std::memcpy(&count, group.data() + 4, 2);
    if (group.size() < 6 + std::size_t(count) * sizeof(GroupEntry))
        return {};
    std::vector<std::uint8_t> file(group.begin(), group.begin() + 6);
    std::vector<std::uint8_t> images;
    const std::size_t dataStart = 6 + std::size_t(count) * 16;
    for (WORD i = 0; i < count; ++i) {
        GroupEntry entry;
        std::memcpy(&entry, group.data() + 6 + i * sizeof(GroupEntry), sizeof entry);
        const auto image = Resource(MAKEINTRESOURCEW(entry.id), RT_ICON);
        if (image.empty())
            return {};
        const DWORD offset = DWORD(dataStart + images.size());
        const DWORD bytes = DWORD(image.size());
        file.insert(file.end(), group.data() + 6 + i * sizeof(GroupEntry), group.data() + 6 + i * sizeof(GroupEntry) + 8);
        file.insert(file.end(), reinterpret_cast<const std::uint8_t*>(&bytes), reinterpret_cast<const std::uint8_t*>(&bytes) + 4);
        file.insert(file.end(), reinterpret_cast<const std::uint8_t*>(&offset), reinterpret_cast<const std::uint8_t*>(&offset) + 4);
        images.insert(images.end(), image.begin(), image.end());
    }
    file.insert(file.end(), images.begin(), images.end());
    return files.emplace(name, std::move(file)).first->second;
}

} // namespace

// The resource compiler stores string names and types in upper case and
// FindResourceW folds the ones it is given, so case never matters.
std::span<const std::uint8_t> FindResourceData(const std::string& name, const std::string& type)
{
    const std::wstring wideName = Widen(Upper(name));
    const std::string upperType = Upper(type);
    if (upperType == "BITMAP")
        return Resource(wideName.c_str(), RT_BITMAP);
    if (upperType == "ICON")
        return IconFile(wideName);
    const std::wstring wideType = Widen(upperType);
    return Resource(wideName.c_str(), wideType.c_str());
}

// --- The mouse -------------------------------------------------------------------------

namespace {

// The pointer is given in layout pixels, as everything else the game sees.
int SystemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

} // namespace

TPoint TMouse::CursorPos() const
{
    POINT p{};
    GetCursorPos(&p);
    const int dpi = SystemDpi();
    return {MulDiv(p.x, USER_DEFAULT_SCREEN_DPI, dpi), MulDiv(p.y, USER_DEFAULT_SCREEN_DPI, dpi)};
}

void TMouse::SetCursorPos(TPoint position)
{
    const int dpi = SystemDpi();
    ::SetCursorPos(Scale(position.X, dpi), Scale(position.Y, dpi));
}
