/*
 * Keeps one process-wide printer configuration behind a mutex. It is filled from the environment
 * on the first read unless definirConfiguracaoImpressao has set it first, and readers get copies.
 */
#include "labels/ConfiguracaoImpressao.h"

#include <QMutex>
#include <optional>

namespace entrada {

namespace {

QMutex g_mutex;
std::optional<ConfiguracaoImpressao> g_configuracao;

} // namespace

ConfiguracaoImpressao ConfiguracaoImpressao::doAmbiente()
{
    ConfiguracaoImpressao c;
    const QByteArray pagina = qgetenv("ENTRADA_PAGINA_CODIGO").trimmed();
    if (!pagina.isEmpty())
        c.paginaCodigo = pagina;
    const QStringList pares = qEnvironmentVariable("ENTRADA_PORTAS_IMPRESSORA").split(u';', Qt::SkipEmptyParts);
    for (const QString &par : pares) {
        const qsizetype igual = par.indexOf(u'=');
        // Names are trimmed and upper-cased, and a repeated name keeps its last path:
        // "lpt1=/dev/a;=x;COM1=" gives only LPT1, since "=x" has no name and "COM1=" has no path.
        if (igual > 0 && !par.mid(igual + 1).trimmed().isEmpty())
            c.dispositivos.insert(par.left(igual).trimmed().toUpper(), par.mid(igual + 1).trimmed());
    }
    bool ok = false;
    const int segundos = qEnvironmentVariableIntValue("ENTRADA_ESPERA_IMPRESSORA", &ok);
    // Zero, negative or non-numeric seconds keep the 5000 ms defaults; a valid value sets all
    // three waits.
    if (ok && segundos > 0)
        c.esperaConexaoMs = c.esperaEscritaMs = c.esperaFechamentoMs = segundos * 1000;
    return c;
}

ConfiguracaoImpressao configuracaoImpressao()
{
    QMutexLocker trava(&g_mutex);
    if (!g_configuracao)
        g_configuracao = ConfiguracaoImpressao::doAmbiente();
    return *g_configuracao;
}

void definirConfiguracaoImpressao(const ConfiguracaoImpressao &configuracao)
{
    QMutexLocker trava(&g_mutex);
    g_configuracao = configuracao;
}

} // namespace entrada
