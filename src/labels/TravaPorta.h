#pragma once

#include <QString>
#include <mutex>

namespace entrada {

// Every writer to a port, in this process, takes the port's lock for the
// whole of one send: the station's print worker, the label thread, the GRF
// sender, a future returns worker. Two writers of one port never interleave
// a label or race on a network printer's single connection. (Between
// processes, devices, pipes and files are also locked with flock, see
// SaidaImpressora.h.)
std::unique_lock<std::mutex> travarPorta(const QString &porta);

} // namespace entrada
