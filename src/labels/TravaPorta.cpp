#include "labels/TravaPorta.h"

#include <QHash>
#include <memory>

namespace entrada {

namespace {

// A port's name as the lock knows it: device names in any letter case are
// one port, paths and addresses as written.
QString chave(const QString &porta)
{
    const QString p = porta.trimmed();
    return p.contains(u'/') ? p : p.toUpper();
}

} // namespace

std::unique_lock<std::mutex> travarPorta(const QString &porta)
{
    // Ports are few and live as long as the process: the locks are never
    // freed, so a lock handed out stays valid.
    static std::mutex registro;
    static QHash<QString, std::shared_ptr<std::mutex>> travas;
    std::shared_ptr<std::mutex> trava;
    {
        const std::lock_guard<std::mutex> l(registro);
        std::shared_ptr<std::mutex> &t = travas[chave(porta)];
        if (!t)
            t = std::make_shared<std::mutex>();
        trava = t;
    }
    return std::unique_lock<std::mutex>(*trava);
}

} // namespace entrada
