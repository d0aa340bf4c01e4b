/*
 * Loads a station's peripheral settings (scale, readers, pH meter, classifier, printers) from the
 * database into a TParametrizacaoPeriferico. textoDaCarga builds one query joining the station
 * row, its scale item and the scale model. The column lists decide which table each value comes
 * from: item over station, item over model, item alone or station alone. ParametrizacaoDaLinha
 * reads the query's current row into the record, converting parity and flow texts through
 * ParidadeDoTexto and ControleFluxoDoTexto. CarregaParametrizacaoPeriferico runs the query for
 * either a chosen item or the default one.
 */
#include "devices/ParametrizacaoPeriferico.h"

#include "module/db/Query.h"

namespace entrada {

TParidadePeriferico ParidadeDoTexto(const QString &texto)
{
    // Matching is case-insensitive through toUpper. "Ímpar" becomes "ÍMPAR" and matches.
    const QString t = texto.toUpper();
    if (t == u"NENHUM")
        return ppNenhum;
    if (t == u"PAR")
        return ppPar;
    if (t == u"ÍMPAR")
        return ppImpar;
    if (t == u"MARCA")
        return ppMarca;
    // Any other text, including an empty one, gives space parity.
    return ppEspaco;
}

TControleFluxo ControleFluxoDoTexto(const QString &texto, TControleFluxo padrao)
{
    const QString t = texto.toUpper();
    if (t == u"NENHUM")
        return cfNenhum;
    if (t == u"HARDWARE")
        return cfHardware;
    if (t == u"SOFTWARE")
        return cfSoftware;
    // Unknown or empty text keeps the caller's default, unlike parity, which always falls to
    // space.
    return padrao;
}

namespace {

// Columns that a scale item overrides when it has them.
constexpr const char *ColunasDoItemOuEstacao[] = {
    "ARMAZENA_BUFFER", "BITS_DADOS", "BITS_PARADA", "BITS_SEGUNDOS", "CARACTER_ESTAB", "CARACTER_ZERADA",
    "CASAS_DECIMAIS_ARREDONDA_PESO", "CONTROLE_FLUXO", "FIM_STRING", "INICIO_STRING", "INTERVALO_PESO",
    "MASCARA_STRING_PESO", "NUMERO_DECIMAIS", "PARIDADE", "PORTA", "POSICOES_ESTAB", "POSICOES_PESO",
    "QUANTIDADE_VERIFICACAO_PESO", "SLEEP", "TAMANHO_STRING", "UTILIZA_ESTABILIZACAO_BALANCA",
    "VARIACAO_VERIFICACAO_PESO",
};

// Columns read from the station row alone.
constexpr const char *ColunasDaEstacao[] = {
    "UTILIZA_ESTABILIZACAO_BALANCAO",
    "PORTA_LEITOR", "TIPO_LEITOR", "STRING_INICIO_LEITOR", "STRING_FIM_LEITOR", "BITS_SEGUNDOS_LEITOR",
    "BITS_DADOS_LEITOR", "BITS_PARADA_LEITOR", "PARIDADE_LEITOR", "CONTROLE_FLUXO_LEITOR",
    "ENVIAR_FEEDBACK_LEITOR_SERIAL",
    "ATIVA_LEITOR_2", "PORTA_LEITOR_2", "TIPO_LEITOR_2", "STRING_INICIO_LEITOR_2", "STRING_FIM_LEITOR_2",
    "BITS_SEGUNDOS_LEITOR_2", "BITS_DADOS_LEITOR_2", "BITS_PARADA_LEITOR_2", "PARIDADE_LEITOR_2",
    "CONTROLE_FLUXO_LEITOR_2", "ENV_FEEDBACK_LEITOR_SERIAL_2", "TAMANHO_STRING_LEITOR_2",
    "PORTA_LEITOR_PH", "TIPO_LEITOR_PH", "BITS_SEGUNDOS_LEITOR_PH", "BITS_DADOS_LEITOR_PH",
    "BITS_PARADA_LEITOR_PH", "PARIDADE_LEITOR_PH", "CONTROLE_FLUXO_LEITOR_PH", "UTILIZA_LEITOR_PH",
    "STRING_INICIO_LEITOR_PH", "STRING_FIM_LEITOR_PH", "TAMANHO_MEDICAO_PH", "POSICAO_INICIO_MEDICAO_PH",
    "NUMERO_DECIMAIS_MEDICAO_PH", "TAMANHO_STRING_LEITOR_PH",
    "USA_SPOOL_IMPRESSAO_ETIQUETA", "TERMINAL_SEM_PORTA_SERIAL", "UTILIZA_RFID",
    "EQUIP_CLAS_UTILIZA", "EQUIP_CLAS_CONFIRMACAO_AUTO", "EQUIP_CLAS_CARC_INI_STR", "EQUIP_CLAS_CARC_FIM_STR",
    "EQUIP_CLAS_PORTA", "EQUIP_CLAS_BITS_SEGUNDOS", "EQUIP_CLAS_BITS_DADOS", "EQUIP_CLAS_BITS_PARADA",
    "EQUIP_CLAS_PARIDADE", "EQUIP_CLAS_CONTROLE_FLUXO", "EQUIP_CLAS_INICIO_TOUCINHO",
    "EQUIP_CLAS_TAMANHO_TOUCINHO", "EQUIP_CLAS_INICIO_LOMBO", "EQUIP_CLAS_TAMANHO_LOMBO",
    "EQUIP_CLAS_INICIO_PCM", "EQUIP_CLAS_TAMANHO_PCM",
    "TROCAR_PROD_BALANCA_ZERADA", "PORTA_IMPRESSORA_1", "PORTA_IMPRESSORA_2", "TERMINAL_DIF",
    "ID_PARAMETRO_BALANCA",
};

// Columns of the scale item alone.
constexpr const char *ColunasDoItem[] = {
    "COMANDO_LEITURA_BALANCA", "PROTOCOLO_CAPTURA_PESO", "COMUNICACAO", "ID_PARAMETRO_BALANCA_ITEM",
    "DETECTAR_PORTA_SERIAL", "IP", "IP_PORTA",
};

// Item first, then the scale model.
constexpr const char *ColunasDoItemOuModelo[] = {
    "FORMA_ENVIO_PESO", "POSICAO_INICIO_SEQ_PESAGEM", "TAMANHO_SEQ_PESAGEM",
};

QString textoDaCarga(bool porItem)
{
    QStringList colunas;
    // Each column becomes "coalesce(pbi.x, p.x) x". For example, porta is the item's porta when
    // that is not null, else the station's.
    for (const char *c : ColunasDoItemOuEstacao)
        colunas << QStringLiteral("coalesce(pbi.%1, p.%1) %1").arg(QLatin1String(c).toString().toLower());
    // Without an item or model, the model name is the station's balanca column, and the routine is
    // "G" (the generic reading).
    colunas << QStringLiteral("coalesce(b.nome_modelo_balanca, p.balanca) nome_modelo_balanca")
            << QStringLiteral("coalesce(b.rotina, 'G') rotina");
    for (const char *c : ColunasDoItemOuModelo)
        colunas << QStringLiteral("coalesce(pbi.%1, b.%1) %1").arg(QLatin1String(c).toString().toLower());
    // The buffer size defaults to 0 when the item has none.
    colunas << QStringLiteral("coalesce(pbi.tamanho_buffer, 0) tamanho_buffer");
    for (const char *c : ColunasDoItem)
        colunas << QStringLiteral("pbi.") + QLatin1String(c).toString().toLower();
    // ID_PARAMETRO_BALANCA is read from the station row, so it is filled even when no item joins.
    for (const char *c : ColunasDaEstacao)
        colunas << QStringLiteral("p.") + QLatin1String(c).toString().toLower();

    QString sql = QStringLiteral("select ") + colunas.join(QStringLiteral(",\n       ")) + QStringLiteral(R"(
  from kevra_pcp.parametro_balanca p
  left join kevra_pcp.parametro_balanca_item pbi on pbi.id_parametro_balanca = p.id_parametro_balanca
  left join kevra_pcp.balanca b on b.id_balanca = pbi.id_balanca
 where p.estacao = cast(:NOME_ESTACAO as varchar)
   and p.codigo_empresa = cast(:CODIGO_EMPRESA as integer)
)");
    // With an item id, that item alone is loaded.
    if (porItem)
        sql += QStringLiteral("   and pbi.id_parametro_balanca_item = cast(:ITEM_BALANCA as integer)\n");
    else
        sql += QStringLiteral("   and coalesce(pbi.padrao, 1) = 1\n"
                              "   and cast(:ITEM_BALANCA as integer) = cast(:ITEM_BALANCA as integer)\n");
    // Several items marked as default: the lowest id wins, every time.
    sql += QStringLiteral(" order by pbi.id_parametro_balanca_item nulls first");
    return sql;
}

// Names are turned into columns through QLatin1String, so each reader takes the upper-case names
// used below.
QString maiusculas(const Query &q, const char *coluna) { return q.asString(QLatin1String(coluna)).toUpper(); }
QString texto(const Query &q, const char *coluna) { return q.asString(QLatin1String(coluna)); }
qint32 inteiro(const Query &q, const char *coluna) { return qint32(q.asInteger(QLatin1String(coluna))); }
double real(const Query &q, const char *coluna) { return q.asFloat(QLatin1String(coluna)); }
// Only the value 1 counts as true; 0, 2 or any other value is false.
bool umOuNao(const Query &q, const char *coluna) { return q.asInteger(QLatin1String(coluna)) == 1; }
TParidadePeriferico paridade(const Query &q, const char *coluna) { return ParidadeDoTexto(texto(q, coluna)); }
TControleFluxo fluxo(const Query &q, const char *coluna) { return ControleFluxoDoTexto(texto(q, coluna)); }
// A null value stays an empty QVariant, so "no item" can be told apart from id 0. Any other value
// is stored as a double.
QVariant numero(const Query &q, const char *coluna)
{
    const QVariant v = q.value(QLatin1String(coluna));
    if (v.isNull())
        return QVariant();
    return QVariant(v.toDouble());
}

} // namespace

TParametrizacaoPeriferico ParametrizacaoDaLinha(const Query &q)
{
    TParametrizacaoPeriferico r;
    // Set on every row read, so it marks a record that came from the database.
    r.Parametrizado = true;
    r.ArmazenaBuffer = umOuNao(q, "ARMAZENA_BUFFER");
    // The model name, routine and every port are stored in upper case. The other texts keep their
    // case.
    r.Balanca = maiusculas(q, "NOME_MODELO_BALANCA");
    r.TipoRotinaBalanca = maiusculas(q, "ROTINA");
    r.PortaComunicacao = maiusculas(q, "PORTA");
    r.TempoEspera = inteiro(q, "SLEEP");
    // Only the first character of each stability or zero mark is kept.
    r.CaracterEstab = texto(q, "CARACTER_ESTAB").left(1);
    r.CaracterOsc = texto(q, "CARACTER_ZERADA").left(1);
    r.MascaraStringPeso = texto(q, "MASCARA_STRING_PESO");
    r.UtilizaEstabilizacaoBalanca = inteiro(q, "UTILIZA_ESTABILIZACAO_BALANCA");
    r.UtilizaEstabilizacaoBalancao = inteiro(q, "UTILIZA_ESTABILIZACAO_BALANCAO");
    r.TamanhoBuffer = inteiro(q, "TAMANHO_BUFFER");
    r.TamanhoString = inteiro(q, "TAMANHO_STRING");
    r.NumeroDecimais = inteiro(q, "NUMERO_DECIMAIS");
    r.CaracterInicio = inteiro(q, "INICIO_STRING");
    r.CaracterFim = inteiro(q, "FIM_STRING");
    r.PosicoesInicioPeso = inteiro(q, "POSICOES_PESO");
    r.PosicoesInicioEstab = inteiro(q, "POSICOES_ESTAB");
    r.QuantidadeVerificacaoPeso = inteiro(q, "QUANTIDADE_VERIFICACAO_PESO");
    // This variation is read through the integer reader and then stored as a double.
    r.VariacaoVerificacaoPeso = double(inteiro(q, "VARIACAO_VERIFICACAO_PESO"));
    r.BitsSegundos = inteiro(q, "BITS_SEGUNDOS");
    r.BitsDados = inteiro(q, "BITS_DADOS");
    // Stop bits are read as a real (for example 1.5), while the classifier's stop bits further
    // down are read as an integer.
    r.BitsParada = real(q, "BITS_PARADA");
    r.Paridade = paridade(q, "PARIDADE");
    r.ControleFluxo = fluxo(q, "CONTROLE_FLUXO");
    r.IntervaloPeso = inteiro(q, "INTERVALO_PESO");

    r.PortaComunicacaoLeitor = maiusculas(q, "PORTA_LEITOR");
    r.TipoLeitor = texto(q, "TIPO_LEITOR");
    r.StringInicioLeitor = texto(q, "STRING_INICIO_LEITOR");
    r.StringFimLeitor = texto(q, "STRING_FIM_LEITOR");
    r.BitsSegundosLeitor = inteiro(q, "BITS_SEGUNDOS_LEITOR");
    r.BitsDadosLeitor = inteiro(q, "BITS_DADOS_LEITOR");
    r.BitsParadaLeitor = real(q, "BITS_PARADA_LEITOR");
    r.ParidadeLeitor = paridade(q, "PARIDADE_LEITOR");
    r.ControleFluxoLeitor = fluxo(q, "CONTROLE_FLUXO_LEITOR");
    r.EnviarFeedBackLeitorSerial = inteiro(q, "ENVIAR_FEEDBACK_LEITOR_SERIAL");
    // These three come from the item when set, else from the scale model.
    r.FormaEnvioPeso = inteiro(q, "FORMA_ENVIO_PESO");
    r.PosicaoInicioIndicadorPesagem = inteiro(q, "POSICAO_INICIO_SEQ_PESAGEM");
    r.TamanhoIndicadorPesagem = inteiro(q, "TAMANHO_SEQ_PESAGEM");

    r.AtivaLeitor2 = inteiro(q, "ATIVA_LEITOR_2");
    r.PortaComunicacaoLeitor2 = maiusculas(q, "PORTA_LEITOR_2");
    r.TipoLeitor2 = texto(q, "TIPO_LEITOR_2");
    r.StringInicioLeitor2 = texto(q, "STRING_INICIO_LEITOR_2");
    r.StringFimLeitor2 = texto(q, "STRING_FIM_LEITOR_2");
    r.BitsSegundosLeitor2 = inteiro(q, "BITS_SEGUNDOS_LEITOR_2");
    r.BitsDadosLeitor2 = inteiro(q, "BITS_DADOS_LEITOR_2");
    r.BitsParadaLeitor2 = real(q, "BITS_PARADA_LEITOR_2");
    r.ParidadeLeitor2 = paridade(q, "PARIDADE_LEITOR_2");
    r.ControleFluxoLeitor2 = fluxo(q, "CONTROLE_FLUXO_LEITOR_2");
    r.EnviarFeedBackLeitorSerial2 = inteiro(q, "ENV_FEEDBACK_LEITOR_SERIAL_2");

    r.PortaComunicacaoLeitorPH = maiusculas(q, "PORTA_LEITOR_PH");
    r.TipoLeitorPH = texto(q, "TIPO_LEITOR_PH");
    r.BitsSegundosLeitorPH = inteiro(q, "BITS_SEGUNDOS_LEITOR_PH");
    r.BitsDadosLeitorPH = inteiro(q, "BITS_DADOS_LEITOR_PH");
    r.BitsParadaLeitorPH = real(q, "BITS_PARADA_LEITOR_PH");
    r.ParidadeLeitorPH = paridade(q, "PARIDADE_LEITOR_PH");
    r.ControleFluxoLeitorPH = fluxo(q, "CONTROLE_FLUXO_LEITOR_PH");
    r.TerminalPossuiLeitorPH = inteiro(q, "UTILIZA_LEITOR_PH");
    r.StringInicioLeitorPH = texto(q, "STRING_INICIO_LEITOR_PH");
    r.StringFimLeitorPH = texto(q, "STRING_FIM_LEITOR_PH");
    r.TamanhoMedicaoPH = inteiro(q, "TAMANHO_MEDICAO_PH");
    r.PosicaoInicioMedicaoPH = inteiro(q, "POSICAO_INICIO_MEDICAO_PH");
    r.NumeroDecimaisMedicaoPH = inteiro(q, "NUMERO_DECIMAIS_MEDICAO_PH");

    r.UsaSpoolImpressaoEtiqueta = umOuNao(q, "USA_SPOOL_IMPRESSAO_ETIQUETA");
    r.TerminalSemPortaSerial = inteiro(q, "TERMINAL_SEM_PORTA_SERIAL");
    r.utilizaRFID = inteiro(q, "UTILIZA_RFID");

    r.EquipClasConfirmacaoAuto = umOuNao(q, "EQUIP_CLAS_CONFIRMACAO_AUTO");
    r.EquipClasCarcIniStr = texto(q, "EQUIP_CLAS_CARC_INI_STR");
    r.EquipClasCarcFimStr = texto(q, "EQUIP_CLAS_CARC_FIM_STR");
    r.EquipClasPortaComunicacao = maiusculas(q, "EQUIP_CLAS_PORTA");
    r.EquipClasBitsSegundos = inteiro(q, "EQUIP_CLAS_BITS_SEGUNDOS");
    r.EquipClasBitsDados = inteiro(q, "EQUIP_CLAS_BITS_DADOS");
    r.EquipClasBitsParada = double(inteiro(q, "EQUIP_CLAS_BITS_PARADA"));
    r.EquipClasParidade = paridade(q, "EQUIP_CLAS_PARIDADE");
    r.EquipClasControleFluxo = fluxo(q, "EQUIP_CLAS_CONTROLE_FLUXO");
    r.PosicaoInicialToucinho = qint16(inteiro(q, "EQUIP_CLAS_INICIO_TOUCINHO"));
    r.TamanhoToucinho = qint16(inteiro(q, "EQUIP_CLAS_TAMANHO_TOUCINHO"));
    r.PosicaoInicialLombo = qint16(inteiro(q, "EQUIP_CLAS_INICIO_LOMBO"));
    r.TamanhoLombo = qint16(inteiro(q, "EQUIP_CLAS_TAMANHO_LOMBO"));
    r.PosicaoCarneMagra = qint16(inteiro(q, "EQUIP_CLAS_INICIO_PCM"));
    r.TamanhoCarneMagra = qint16(inteiro(q, "EQUIP_CLAS_TAMANHO_PCM"));

    // Both protocol fields below are read from PROTOCOLO_CAPTURA_PESO. protocoloBalancaPrix == 1
    // is the test that LeituraBalanca uses for Prix.
    r.ComandoLeituraPrix = qint16(inteiro(q, "COMANDO_LEITURA_BALANCA"));
    r.protocoloBalancaPrix = qint16(inteiro(q, "PROTOCOLO_CAPTURA_PESO"));
    r.trocarProdBalancaZerada = qint16(inteiro(q, "TROCAR_PROD_BALANCA_ZERADA"));
    r.protocoloCapturaPeso = qint16(inteiro(q, "PROTOCOLO_CAPTURA_PESO"));
    r.portaImpressora1 = texto(q, "PORTA_IMPRESSORA_1");
    r.portaImpressora2 = texto(q, "PORTA_IMPRESSORA_2");
    r.balancaComunicacao = texto(q, "COMUNICACAO");
    r.balancaIP = texto(q, "IP");
    // The IP port is narrowed to qint16.
    r.balancaIpPorta = qint16(inteiro(q, "IP_PORTA"));
    r.terminalDIF = qint16(inteiro(q, "TERMINAL_DIF"));
    r.detectar_porta_serial = qint16(inteiro(q, "DETECTAR_PORTA_SERIAL"));
    // Both ids keep null apart from 0 through numero.
    r.id_parametro_balanca_item = numero(q, "ID_PARAMETRO_BALANCA_ITEM");
    r.id_parametro_balanca = numero(q, "ID_PARAMETRO_BALANCA");
    return r;
}

TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(Database &db, qint32 CodigoEmpresa,
                                                          const QString &NomeEstacao, qint32 IdItem)
{
    Query q(db);
    // An item id of 0 means the default item; any other value selects that item.
    q.setSql(textoDaCarga(IdItem != 0));
    q.bind(QStringLiteral("NOME_ESTACAO"), NomeEstacao);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa);
    q.bind(QStringLiteral("ITEM_BALANCA"), IdItem);
    // Only the row the query stands on after opening is read. With the ordering, that is the row
    // without an item or the lowest item id.
    q.open();
    if (q.isEmpty())
        return {};
    return ParametrizacaoDaLinha(q);
}

TParametrizacaoPeriferico CarregaParametrizacaoPadrao(Database &db, qint32 CodigoEmpresa, const QString &NomeEstacao)
{
    // Item 0 picks the query form that filters on the default flag.
    return CarregaParametrizacaoPeriferico(db, CodigoEmpresa, NomeEstacao, 0);
}

} // namespace entrada
