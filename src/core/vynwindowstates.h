#pragma once

#include "vynsavedwindow.h"

#include <QString>

#include <optional>

// The saved windows of an application, by name, in one JSON file of its data folder. A file that
// is missing, unreadable or damaged holds none; saving one window keeps the others.
class VynWindowStates
{
public:
    explicit VynWindowStates(const QString& filePath);

    std::optional<VynSavedWindow> load(const QString& name) const;
    // False when the file could not be written.
    bool save(const QString& name, const VynSavedWindow& window) const;

private:
    QJsonObject all() const;

    QString m_filePath;
};
