// Resources compiled into the executable by Qt's resource system.
#include "toolkit/resources.h"

#include <QByteArray>
#include <QHash>
#include <QResource>
#include <QString>

namespace {

// The resource description stores every entry as :/rofo/<TYPE>/<NAME> in
// upper case, so a look-up only has to fold the name it is given.
QString ResourcePath(const std::string& name, const std::string& type)
{
    return QStringLiteral(":/rofo/") + QString::fromStdString(type).toUpper() + u'/'
        + QString::fromStdString(name).toUpper();
}

// Compressed entries are inflated once and kept for the life of the process,
// so every span handed out stays valid.
std::span<const std::uint8_t> InflatedOnce(const QString& path, const QResource& resource)
{
    static QHash<QString, QByteArray> inflated;
    auto it = inflated.find(path);
    if (it == inflated.end())
        it = inflated.insert(path, resource.uncompressedData());
    return {reinterpret_cast<const std::uint8_t*>(it->constData()), std::size_t(it->size())};
}

} // namespace

std::span<const std::uint8_t> FindResourceData(const std::string& name, const std::string& type)
{
    const QString path = ResourcePath(name, type);
    QResource resource(path);
    if (!resource.isValid() || resource.data() == nullptr)
        return {};
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return InflatedOnce(path, resource);
    return {resource.data(), std::size_t(resource.size())};
}
