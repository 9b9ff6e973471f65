#pragma once

#include <QByteArray>
#include <QDir>
#include <QMap>
#include <QString>
#include <QStringList>

// Test bundles made at test time: writes folders and packs them with the vyn-pack that the build
// produced.
namespace VynBundleFixture {

// Writes every file of `files` (path relative to `folder` -> bytes) below `folder`.
bool writeFolder(const QString& folder, const QMap<QString, QByteArray>& files);

// Runs vyn-pack with `arguments`, without its check of the scripts; true when it exits with 0.
bool pack(const QStringList& arguments);

// Bytes 0..255 followed by `extra` pseudo-random bytes: every byte value appears.
QByteArray binaryContent(int extra);

} // namespace VynBundleFixture
