#include "production/estacao/TF_PesagemDesossaDetalhe.h"

#include "module/BancoModulo.h"
#include "module/Excecoes.h"
#include "production/estacao/Estacao.h"
#include "production/estacao/TelaEstacao.h"

#include <QLocale>

namespace entrada {

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(const ContextoOrdem &contexto, QWidget *parent, Database *db)
    : TCF_PesagemDesossaDetalhe(parent)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    setWindowTitle(tr("Detalhes Entrada Produção"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // Numbers at the station are written with "." for decimals and "," for
    // thousands, whatever the workstation's settings; the rest of the host
    // process keeps its own.
    QLocale numeros = QLocale::c();
    numeros.setNumberOptions(QLocale::DefaultNumberOptions);
    setLocale(numeros);

    m_tela = new TelaEstacao(*this);
    m_estacao = std::make_unique<Estacao>(db ? *db : bancoModulo(), m_contexto, m_tela->visoes());
    m_tela->ligar(*m_estacao);
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe()
{
    // The units go before the controls they show on.
    m_estacao.reset();
}

void TF_PesagemDesossaDetalhe::FormShow()
{
    TCF_PesagemDesossaDetalhe::FormShow();
    if (m_mostrado)
        return;
    m_mostrado = true;
    executarProtegido([this] { m_estacao->abertura.executar(); });
}

bool TF_PesagemDesossaDetalhe::teclaPressionada(QKeyEvent *evento)
{
    return m_estacao->teclado.comando(evento) || TCF_PesagemDesossaDetalhe::teclaPressionada(evento);
}

void TF_PesagemDesossaDetalhe::retraduzir()
{
    TCF_PesagemDesossaDetalhe::retraduzir();
    setWindowTitle(tr("Detalhes Entrada Produção"));
    if (m_tela)
        m_tela->retraduzir();
}

void TF_PesagemDesossaDetalhe::done(int resultado)
{
    m_estacao->perifericos.FechaBalanca();
    m_estacao->perifericos.FechaLeitor();
    m_estacao->pesagem.pararArquivo();
    m_mostrado = false;
    TCF_PesagemDesossaDetalhe::done(resultado);
}

} // namespace entrada
