/*
 * Links a connection to a DivisorPacotes. Each read from the connection goes through the splitter,
 * and each completed packet is raised as Latin-1 text.
 */
#include "devices/PacoteDados.h"

#include "devices/Conexao.h"

namespace entrada {

PacoteDados::PacoteDados(bool incluirDelimitadores, QObject *parent)
    : QObject(parent)
{
    m_divisor.setIncluirDelimitadores(incluirDelimitadores);
}

void PacoteDados::setPorta(Conexao *porta)
{
    // The old port's three links are cut first, so a replaced or cleared port stops feeding this
    // splitter. limpar drops its half-read packet.
    for (const QMetaObject::Connection &c : {m_conexao, m_conectada, m_falhou})
        if (c)
            disconnect(c);
    m_porta = porta;
    m_divisor.limpar();
    if (porta) {
        m_conexao = connect(porta, &Conexao::dadosRecebidos, this, &PacoteDados::receber);
        m_conectada = connect(porta, &Conexao::conectada, this, [this] { m_divisor.limpar(); });
        m_falhou = connect(porta, &Conexao::falhou, this, [this] { m_divisor.limpar(); });
    }
}

void PacoteDados::setInicio(const QString &inicio)
{
    m_divisor.setInicio(inicio.toLatin1());
}

void PacoteDados::setFim(const QString &fim)
{
    m_divisor.setFim(fim.toLatin1());
}

void PacoteDados::receber(const QByteArray &dados)
{
    const qsizetype excedidos = m_divisor.excedidos();
    const QList<QByteArray> pacotes = m_divisor.receber(dados);
    // The count of dropped packets is found from the difference in excedidos before and after this
    // read. Those signals come before the packets of the same read.
    for (qsizetype i = excedidos; i < m_divisor.excedidos(); ++i)
        Q_EMIT pacoteExcedido();
    for (const QByteArray &p : pacotes)
        Q_EMIT pacote(QString::fromLatin1(p));
}

QString textoDoCaracter(qint32 codigo)
{
    // Codes are limited to 1..255 because the delimiters go to the splitter through toLatin1. A
    // code of 0 or one out of range means no delimiter.
    if (codigo <= 0 || codigo > 0xFF)
        return {};
    return QString(QChar(codigo));
}

} // namespace entrada
