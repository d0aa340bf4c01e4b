#include "module/db/Erros.h"

namespace entrada {

ErroModulo::ErroModulo(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

ErroBanco::ErroBanco(const QString &mensagem, const QString &sqlState, bool conexaoPerdida)
    : ErroModulo(mensagem), m_sqlState(sqlState), m_conexaoPerdida(conexaoPerdida)
{
}

} // namespace entrada
