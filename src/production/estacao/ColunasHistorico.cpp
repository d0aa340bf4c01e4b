/*
 * Sizes the history grid's columns and remembers the widths the operator drags, in an INI file
 * keyed by station and field. The constructor connects the header's resize signal to guardar. It
 * connects the model's reset, inserted rows and header changes, and the viewport's resizes, to
 * ajustar. m_ajustando keeps ajustar's own resizes from being saved as the operator's and from
 * coming back through the resize filter.
 */
#include "production/estacao/ColunasHistorico.h"

#include "forms/TDBGrid.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QSettings>
#include <algorithm>

namespace entrada {

namespace {

QString &arquivoDefinido()
{
    // A function-local static, so every instance shares one path, built on first use.
    static QString a;
    return a;
}

} // namespace

void ColunasHistorico::definirArquivo(const QString &arquivo)
{
    arquivoDefinido() = arquivo;
}

QString ColunasHistorico::arquivo()
{
    return arquivoDefinido().isEmpty() ? QDir::current().filePath(QStringLiteral("COLUNASESTACAO.INI"))
                                       : arquivoDefinido();
}

ColunasHistorico::ColunasHistorico(TDBGrid &grade, std::function<QString()> estacao, QObject *parent)
    : QObject(parent)
    , m_grade(grade)
    , m_estacao(std::move(estacao))
{
    QHeaderView *cabecalho = m_grade.horizontalHeader();
    cabecalho->setStretchLastSection(false);
    cabecalho->setSectionResizeMode(QHeaderView::Interactive);
    connect(cabecalho, &QHeaderView::sectionResized, this, [this](int coluna, int, int largura) {
        if (!m_ajustando)
            guardar(coluna, largura);
    });
    if (QAbstractItemModel *modelo = m_grade.model()) {
        connect(modelo, &QAbstractItemModel::modelReset, this, &ColunasHistorico::ajustar);
        connect(modelo, &QAbstractItemModel::rowsInserted, this, &ColunasHistorico::ajustar);
        connect(modelo, &QAbstractItemModel::headerDataChanged, this, &ColunasHistorico::ajustar);
    }
    m_grade.viewport()->installEventFilter(this);
}

QString ColunasHistorico::chave(int coluna) const
{
    // A blank or missing station name falls back to ESTACAO, so the key for field X becomes
    // ESTACAO/X.
    const QString estacao = m_estacao ? m_estacao().trimmed() : QString();
    return (estacao.isEmpty() ? QStringLiteral("ESTACAO") : estacao) + u'/' + m_grade.campo(coluna);
}

void ColunasHistorico::guardar(int coluna, int largura)
{
    // Columns with no field are not kept. Neither are widths of zero or less, which a section
    // reports when it is hidden.
    if (m_grade.campo(coluna).isEmpty() || largura <= 0)
        return;
    QSettings ini(arquivo(), QSettings::IniFormat);
    ini.setValue(chave(coluna), largura);
}

void ColunasHistorico::ajustar()
{
    QAbstractItemModel *modelo = m_grade.model();
    if (!modelo)
        return;
    // Restored on every exit from this method, so the resizes below are never saved as the
    // operator's.
    const QScopedValueRollback<bool> ajustando(m_ajustando, true);
    QHeaderView *cabecalho = m_grade.horizontalHeader();
    // The rows in view, as the grid measures them (public on the base view).
    const QAbstractItemView &vista = m_grade;
    const QSettings ini(arquivo(), QSettings::IniFormat);
    const QFontMetrics medidas = m_grade.fontMetrics();
    // Room for a 25-character description in capitals, as products are named.
    const int minimoProduto = medidas.horizontalAdvance(QString(25, u'N')) + 16;
    int ocupado = 0;
    int elastica = -1;
    bool elasticaDoOperador = false;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        if (m_grade.isColumnHidden(c))
            continue;
        const QString k = chave(c);
        const bool doOperador = ini.contains(k);
        // A saved width wins. Otherwise the column takes the larger of its title's hint and its
        // visible rows' hint.
        int largura = doOperador ? ini.value(k).toInt()
                                 : std::max(cabecalho->sectionSizeHint(c), vista.sizeHintForColumn(c));
        if (m_grade.campo(c) == QLatin1String(CampoElastico)) {
            elastica = c;
            elasticaDoOperador = doOperador;
            if (!doOperador)
                largura = std::max(largura, minimoProduto);
        }
        cabecalho->resizeSection(c, largura);
        ocupado += largura;
    }
    // A 900 px viewport holding 700 px of columns leaves 200 px, and the product column gets all
    // of it. When the columns overflow, nothing shrinks.
    const int livre = m_grade.viewport()->width() - ocupado;
    // Only a product column the operator has not sized stretches. A width the operator chose stays
    // as it is.
    if (elastica >= 0 && !elasticaDoOperador && livre > 0)
        cabecalho->resizeSection(elastica, cabecalho->sectionSize(elastica) + livre);
}

bool ColunasHistorico::eventFilter(QObject *objeto, QEvent *evento)
{
    // Skipped while adjusting, so the resizes ajustar makes do not start it again.
    if (objeto == m_grade.viewport() && evento->type() == QEvent::Resize && !m_ajustando)
        ajustar();
    return QObject::eventFilter(objeto, evento);
}

} // namespace entrada
