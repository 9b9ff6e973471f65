/*
 * Keeps one JSON object that maps window names to saved windows. Nothing is cached: each load and
 * save reads the whole file again.
 */
#include "vynwindowstates.h"

#include "vynfilecontents.h"
#include "vynfilewriter.h"

#include <QJsonDocument>

VynWindowStates::VynWindowStates(const QString& filePath)
    : m_filePath(filePath)
{
}

QJsonObject VynWindowStates::all() const
{
    const VynFileResult<QByteArray> contents = VynFileContents::read(m_filePath);
    return contents.ok() ? QJsonDocument::fromJson(contents.value()).object() : QJsonObject();
}

std::optional<VynSavedWindow> VynWindowStates::load(const QString& name) const
{
    return VynSavedWindow::fromJson(all().value(name).toObject());
}

bool VynWindowStates::save(const QString& name, const VynSavedWindow& window) const
{
    // The file is rewritten whole, so the other windows' entries must be read first to survive.
    QJsonObject windows = all();
    windows.insert(name, window.toJson());
    return !VynFileWriter::write(m_filePath, QJsonDocument(windows).toJson());
}
