#pragma once

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class QWebView;

// The floor program's harness, in its page as `FloorHost`: what the benchmark pages need to report
// and quit (the same `log`, `exit` and `arguments` as the runtime's), reading a text file (the
// process's own memory figures), and bare web views for the window figures, made and all closed.
class VynFloorHost : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList arguments READ arguments)

public:
    explicit VynFloorHost(const QStringList& arguments);
    ~VynFloorHost() override;

    QStringList arguments() const;

public slots:
    void log(const QString& message);
    void exit(int returnCode = 0);
    QString readText(const QString& path) const;
    void createView(const QString& url, int width, int height);
    void closeViews();

signals:
    void viewLoaded(bool ok);

private:
    QStringList m_arguments;
    std::vector<std::unique_ptr<QWebView>> m_views;
};
