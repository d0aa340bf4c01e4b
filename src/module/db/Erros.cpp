/*
 * Defines the module's error types and keeps the operator-facing Portuguese texts in one place.
 * ErroModulo stores its message twice: once as the std::string that std::runtime_error's what()
 * returns, and once as the QString that mensagem() gives back. ErroBanco adds the SQLSTATE and two
 * flags, a lost connection and an uncertain commit, which callers read to choose a message from
 * MensagensBanco. mensagemDoBanco is the one point where a server error's text is decided.
 */
#include "module/db/Erros.h"

namespace entrada {

// The QString is kept as given, so mensagem() returns the exact original text and no one has to
// convert back from what()'s UTF-8 bytes.
ErroModulo::ErroModulo(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

// Both flags default to false. A caller that does not know the connection dropped therefore builds
// an ordinary statement error.
ErroBanco::ErroBanco(const QString &mensagem, const QString &sqlState, bool conexaoPerdida,
                     bool gravacaoIncerta)
    : ErroModulo(mensagem), m_sqlState(sqlState), m_conexaoPerdida(conexaoPerdida),
      m_gravacaoIncerta(gravacaoIncerta)
{
}

namespace MensagensBanco {

// Each function builds and returns a fresh QString, so callers can compare or append to the text
// without sharing state.
QString registroEmUso()
{
    return QStringLiteral("Registro em uso por outra estação. Aguarde alguns instantes e tente novamente.");
}

QString unidadeComFalha()
{
    return QStringLiteral("Nada foi gravado: uma instrução desta operação falhou e a operação foi desfeita.");
}

QString instrucaoAposFalha()
{
    return QStringLiteral("Uma instrução anterior desta operação falhou: nada mais pode ser feito nela "
                          "até que ela seja desfeita.");
}

QString transacaoDoHostInterrompida()
{
    return QStringLiteral("A transação em andamento foi interrompida por um erro anterior: nada pode ser "
                          "executado nela até que seja desfeita.");
}

QString commitDesfeito()
{
    return QStringLiteral("Nada foi gravado: o banco de dados desfez a transação em vez de gravá-la.");
}

QString conexaoPerdidaNadaGravado()
{
    return QStringLiteral("A conexão com o banco de dados foi perdida: nada desta operação foi gravado.");
}

QString conexaoPerdidaGravacaoIncerta()
{
    return QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação: não foi possível "
                          "confirmar se os dados foram gravados. Confira antes de repetir a operação.");
}

QString desfeitaComAExterna()
{
    return QStringLiteral("Nada foi gravado: esta operação foi desfeita junto com a operação que a continha.");
}

QString encerradaForaDeOrdem()
{
    return QStringLiteral("Nada foi gravado: a operação foi encerrada antes de uma operação interna "
                          "ainda aberta, e foi desfeita com ela.");
}

QString conexaoTrocada()
{
    return QStringLiteral("Nada foi gravado: a conexão com o banco de dados foi fechada ou trocada antes "
                          "do fim desta operação.");
}

QString encerradaForaDoModulo()
{
    return QStringLiteral("A transação desta operação foi encerrada fora do módulo: não é possível "
                          "confirmar o que foi gravado.");
}

QString unidadeEncerrada()
{
    return QStringLiteral("Esta operação já foi encerrada: nada mais pode ser executado nela.");
}

} // namespace MensagensBanco

// Only SQLSTATE 55P03 gets the layer's own wording. Every other state, an empty one included,
// returns the server's text unchanged, so callers need no separate pass-through branch.
QString mensagemDoBanco(const QString &sqlState, const QString &textoDoServidor)
{
    if (sqlState == QLatin1String("55P03"))
        return MensagensBanco::registroEmUso();
    return textoDoServidor;
}

} // namespace entrada
