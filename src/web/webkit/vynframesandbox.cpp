/*
 * Writes, replaces or removes the sandbox attribute of an iframe element. Ownership is judged on
 * each call by comparing the attribute with the string last written, so a value changed from
 * outside ends this object's control.
 */
#include "vynframesandbox.h"

#include <QWebElement>
#include <QWebFrame>

namespace {

const QString sandboxAttribute = QStringLiteral("sandbox");

// The attribute's value that the runtime sets.
QString tokens(bool allowTopNavigation)
{
    const QString kept =
        QStringLiteral("allow-scripts allow-same-origin allow-forms allow-popups allow-pointer-lock");
    return allowTopNavigation ? kept + QStringLiteral(" allow-top-navigation") : kept;
}

}  // namespace

VynFrameSandbox::VynFrameSandbox(QWebFrame& frame)
    : m_frame(frame)
{
}

bool VynFrameSandbox::available() const
{
    return m_frame.ownerElement().tagName().compare(QLatin1String("iframe"),
                                                    Qt::CaseInsensitive) == 0;
}

void VynFrameSandbox::apply(bool sandboxed, bool allowTopNavigation)
{
    if (!available())
        return;
    QWebElement element = m_frame.ownerElement();
    const bool present = element.hasAttribute(sandboxAttribute);
    // While m_applied is empty, a present attribute counts as foreign, even if its text equals
    // what tokens() returns.
    const bool ours = present && !m_applied.isEmpty()
        && element.attribute(sandboxAttribute) == m_applied;
    if (present && !ours) {
        // The application's own sandbox, or what it made of the runtime's, stays as it is.
        m_applied.clear();
        return;
    }
    if (sandboxed) {
        // Also reached when the attribute is already ours, so a changed allowTopNavigation
        // rewrites the value.
        m_applied = tokens(allowTopNavigation);
        element.setAttribute(sandboxAttribute, m_applied);
    } else if (ours) {
        element.removeAttribute(sandboxAttribute);
        m_applied.clear();
    }
}
