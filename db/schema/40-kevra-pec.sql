-- KEVRA_PEC: slaughter and deboning: livestock, carcasses, weighings.

create table kevra_pec.especie_gado (
  id_especie_gado  bigint        primary key,
  descricao        varchar(60)   not null
);
comment on table kevra_pec.especie_gado is 'Espécies/categorias de gado (boi, vaca, novilha...).';

create table kevra_pec.tipificacao_gado (
  id_tipificacao_gado  bigint        primary key,
  sigla                varchar(10)   not null,
  descricao            varchar(60)   not null
);
comment on table kevra_pec.tipificacao_gado is 'Tipificações de carcaça.';

create table kevra_pec.qualidade_carcaca (
  id_qualidade_carcaca  bigint        primary key,
  descricao             varchar(60)   not null
);
comment on table kevra_pec.qualidade_carcaca is 'Qualidades de carcaça.';

create table kevra_pec.idade (
  id_idade      bigint        primary key,
  descricao     varchar(60),
  meses_inicio  integer       not null,
  meses_fim     integer       not null
);
comment on table kevra_pec.idade is 'Classes de idade (cronologia) do animal, em meses.';

create table kevra_pec.dia (
  id_dia      bigint    primary key,
  numero_dia  integer   not null
);
comment on table kevra_pec.dia is 'Dias de abate numerados.';

create table kevra_pec.parametros (
  codigo_empresa  bigint    primary key references kevra_fis.empresa,
  habilitado_ue   smallint  not null default 0
);
comment on table  kevra_pec.parametros is 'Parâmetros de pecuária/abate por empresa.';
comment on column kevra_pec.parametros.habilitado_ue is '1: a empresa trabalha sob as regras da União Europeia; 0: não.';

create table kevra_pec.classificacao_pesagem (
  id_classificacao_pesagem  bigint        primary key,
  id_especie_gado           bigint        not null references kevra_pec.especie_gado,
  descricao                 varchar(60),
  peso_inicial              numeric,
  peso_final                numeric
);
comment on table kevra_pec.classificacao_pesagem is 'Faixas de classificação de peso por espécie.';
-- the species combo checks that the species has weight bands
create index classificacao_pesagem_especie_ix on kevra_pec.classificacao_pesagem (id_especie_gado);

create table kevra_pec.destino_abate (
  id_destino_abate         bigint        primary key,
  sigla                    varchar(10)   not null,
  descricao                varchar(60)   not null,
  ativo                    smallint      not null default 1,
  tipo_destino             varchar(1),
  mercado_interno          smallint      not null default 0,
  classificado_abate       smallint      not null default 0,
  data_abate               smallint      not null default 0,
  imprime_etiqueta         smallint      not null default 0,
  layout                   varchar(60),
  layout_etiqueta          bigint,
  modelo_rastreabilidade   varchar(1),
  ph                       smallint      not null default 0,
  minimo_ph                numeric(6,2),
  limite_ph                numeric(6,2),
  minimo_ph_maturado       numeric(6,2),
  limite_ph_maturado       numeric(6,2),
  tempo_maturacao          smallint      not null default 0,
  qtde_tempo_maturacao     numeric,
  quantidade_tempo         numeric,
  exigencia_cronologia     smallint      not null default 0,
  mes_minino_cronologia    integer,
  mes_maximo_cronologia    integer
);
comment on table  kevra_pec.destino_abate is 'Mercados de destino (e procedências) e as suas exigências.';
comment on column kevra_pec.destino_abate.tipo_destino is '"D" com MERCADO_INTERNO 1: mercado interno, usado para itens de ordem sem ordem de venda.';
comment on column kevra_pec.destino_abate.mercado_interno is '1: mercado interno; 0: exportação.';
comment on column kevra_pec.destino_abate.classificado_abate is '1: os motivos de desclassificação da carcaça são verificados; 0: não.';
comment on column kevra_pec.destino_abate.data_abate is '1: a data de abate da peça deve ser a da ordem de produção; 0: não.';
comment on column kevra_pec.destino_abate.imprime_etiqueta is '1: imprime a etiqueta do destino ao confirmar a pesagem; 0: não.';
comment on column kevra_pec.destino_abate.layout_etiqueta is 'Layout de etiqueta do destino (KEVRA_VEN.LAYOUT_EXP).';
comment on column kevra_pec.destino_abate.modelo_rastreabilidade is 'Modelo de rastreabilidade: "S", "B" ou "N".';
comment on column kevra_pec.destino_abate.ph is '1: o pH da carcaça é exigido dentro dos limites; 0: não.';
comment on column kevra_pec.destino_abate.tempo_maturacao is '1: o tempo de maturação em câmara é verificado; 0: não.';
comment on column kevra_pec.destino_abate.quantidade_tempo is 'Maturação mínima exigida, em horas.';
comment on column kevra_pec.destino_abate.exigencia_cronologia is '1: a idade do animal (meses) deve estar entre os limites; 0: não.';

create table kevra_pec.destino_abate_procedencia (
  id_destino_abate_procedencia  bigint        primary key,
  id_destino_procedencia        bigint        not null references kevra_pec.destino_abate,
  id_destino_abate              bigint        not null references kevra_pec.destino_abate,
  permitir                      smallint      not null default 1,
  exige_classificacao_chile     smallint      not null default 0,
  classificacoes_permitidas     varchar(200)
);
comment on table  kevra_pec.destino_abate_procedencia is 'Procedências (origens) aceitas por cada mercado de destino.';
comment on column kevra_pec.destino_abate_procedencia.permitir is '0: carcaças desta procedência são recusadas pelo destino; 1: aceitas.';
comment on column kevra_pec.destino_abate_procedencia.exige_classificacao_chile is '1: a classificação Chile da carcaça é verificada; 0: não.';
comment on column kevra_pec.destino_abate_procedencia.classificacoes_permitidas is 'Classificações Chile permitidas separadas por ";".';
-- origin rules are read by origin and destination
create index destino_abate_procedencia_ix on kevra_pec.destino_abate_procedencia (id_destino_procedencia, id_destino_abate);

create table kevra_pec.destino_abate_motivo (
  id_destino_abate_motivo  bigint        primary key,
  id_destino_abate         bigint        not null references kevra_pec.destino_abate,
  motivo_desclassificacao  varchar(60)   not null,
  desclassifica            smallint      not null default 1
);
comment on table  kevra_pec.destino_abate_motivo is 'Motivos de anomalia que desclassificam a carcaça para um destino.';
comment on column kevra_pec.destino_abate_motivo.desclassifica is '1: a anomalia desclassifica a carcaça para o destino; 0: não.';
-- motives are read per destination
create index destino_abate_motivo_destino_ix on kevra_pec.destino_abate_motivo (id_destino_abate);

create table kevra_pec.lote_abate (
  id_lote_abate     bigint        primary key,
  codigo_empresa    bigint        references kevra_fis.empresa,
  numero_lote       varchar(20)   not null,
  sequencia         integer,
  data_abate        timestamp(0),
  id_destino_abate  bigint        references kevra_pec.destino_abate
);
comment on table  kevra_pec.lote_abate is 'Lotes de abate.';
comment on column kevra_pec.lote_abate.sequencia is 'Sequência de abate do lote (impressa "0000" como LOTE_ETIQUETA).';

create table kevra_pec.registro_abate (
  id_registro_abate         bigint        primary key,
  id_lote_abate             bigint        references kevra_pec.lote_abate,
  id_carcaca_pesagem        bigint,
  data_abate                timestamp(0),
  sequencia                 integer,
  brinco                    varchar(30),
  id_dia                    bigint        references kevra_pec.dia,
  id_idade                  bigint        references kevra_pec.idade,
  id_especie                bigint        references kevra_pec.especie_gado,
  id_tipificacao            bigint        references kevra_pec.tipificacao_gado,
  id_qualidade              bigint        references kevra_pec.qualidade_carcaca,
  id_endereco_almoxarifado  bigint,
  procedencia_final         bigint,
  procedencia_final_b       bigint,
  resultado_classificacao   varchar(5),
  classificacao_chile_a     varchar(10),
  classificacao_chile_b     varchar(10),
  a1 smallint, a2 smallint, a3 smallint,
  b1 smallint, b2 smallint, b3 smallint,
  imprimiu                  smallint      not null default 0,
  segunda_via               smallint      not null default 0,
  usuario_segunda_via       varchar(128)
);
comment on table  kevra_pec.registro_abate is 'Uma carcaça abatida.';
comment on column kevra_pec.registro_abate.brinco is 'Brinco (identificação) do animal; usado como DIA quando o registro não tem dia.';
comment on column kevra_pec.registro_abate.procedencia_final is 'Procedência final (KEVRA_PEC.DESTINO_ABATE) da banda A ou da carcaça inteira.';
comment on column kevra_pec.registro_abate.procedencia_final_b is 'Procedência final (KEVRA_PEC.DESTINO_ABATE) da banda B.';
comment on column kevra_pec.registro_abate.resultado_classificacao is '"EX" exportável, "NE" não exportável; nulo lido como "AA".';
comment on column kevra_pec.registro_abate.classificacao_chile_a is 'Classificação Chile da banda A.';
comment on column kevra_pec.registro_abate.classificacao_chile_b is 'Classificação Chile da banda B.';
comment on column kevra_pec.registro_abate.a1 is 'Indicador por banda (A/B) e parte (1 a 3) da carcaça; idem A2, A3, B1, B2, B3.';
comment on column kevra_pec.registro_abate.imprimiu is '1: a etiqueta da carcaça foi impressa; 0: não.';
comment on column kevra_pec.registro_abate.segunda_via is '1: foi impressa segunda via; 0: não.';
-- carcass weighing id -> registry (traceability labels)
create index registro_abate_carcaca_ix on kevra_pec.registro_abate (id_carcaca_pesagem);
create index registro_abate_lote_ix on kevra_pec.registro_abate (id_lote_abate);

create table kevra_pec.historico_anomalia (
  id_historico_anomalia    bigint        primary key,
  id_registro_abate        bigint        not null references kevra_pec.registro_abate,
  banda                    varchar(2)    not null,
  motivo_desclassificacao  varchar(60)   not null
);
comment on table  kevra_pec.historico_anomalia is 'Anomalias encontradas numa carcaça.';
comment on column kevra_pec.historico_anomalia.banda is '"AB" a carcaça inteira; "A" ou "B" a banda.';
-- anomalies of one carcass
create index historico_anomalia_registro_ix on kevra_pec.historico_anomalia (id_registro_abate);

create table kevra_pec.historico_abertura_camara (
  id_historico_abertura_camara  bigint        primary key,
  id_camara                     bigint        not null references kevra_mat.camara,
  data_fechamento_camara        timestamp(0),
  data_abertura_camara          timestamp(0),
  maturacao                     smallint      not null default 0
);
comment on table  kevra_pec.historico_abertura_camara is 'Ciclos (fechamento e abertura) das câmaras frias.';
comment on column kevra_pec.historico_abertura_camara.maturacao is '1: câmara de maturação; 0: não.';

create table kevra_pec.historico_abertura_camara_item (
  id_historico_abertura_camara_item  bigint        primary key,
  id_historico_abertura_camara       bigint        not null references kevra_pec.historico_abertura_camara,
  id_registro_abate                  bigint        not null references kevra_pec.registro_abate,
  resultado_classificacao            varchar(5),
  valor_ph                           numeric(6,2)
);
comment on table  kevra_pec.historico_abertura_camara_item is 'Carcaças de um ciclo de câmara.';
comment on column kevra_pec.historico_abertura_camara_item.resultado_classificacao is '"EX" exportável, "NE" não exportável.';
-- pH and maturation are looked up by carcass
create index historico_abertura_camara_item_registro_ix on kevra_pec.historico_abertura_camara_item (id_registro_abate);

create table kevra_pec.pesagem_desossa (
  id_pesagem_desossa             bigint        primary key,
  numero                         integer       not null,
  id_ordem_producao              bigint        not null,
  id_local_producao              bigint,
  sequencial_produto             bigint        not null,
  codigo_material                bigint,
  peso                           numeric       not null,
  data_movimento                 timestamp(0)  not null,
  usuario                        varchar(128)  not null,
  nome_terminal                  varchar(60),
  forma_entrada                  varchar(1),
  id_parametro_lote              bigint,
  id_lote_entrada                bigint,
  id_registro_abate              bigint,
  banda                          smallint,
  id_especie_gado                bigint,
  id_tipificacao_gado            bigint,
  id_qualidade_carcaca           bigint,
  id_endereco_almoxarifado       bigint,
  etiqueta_rastreabilidade       varchar(100),
  id_recipiente_industrial       bigint,
  peso_recipiente                numeric,
  qtde_vara                      integer,
  tara_total_vara                numeric,
  tara_carretilha                numeric,
  tara_carretilha_produto        numeric,
  tara_gancheira                 numeric,
  tara_gancheira_produto         numeric,
  tara_balancim                  numeric,
  pesagem_gerada_processo_autom  smallint      not null default 0,
  sq_conta_corrente_entrada      bigint,
  sq_conta_corrente_saida        bigint
);
comment on table  kevra_pec.pesagem_desossa is 'Uma pesagem da estação de entrada da produção (desossa).';
comment on column kevra_pec.pesagem_desossa.numero is 'Número corrido da pesagem dentro da ordem.';
comment on column kevra_pec.pesagem_desossa.peso is 'Peso líquido em kg.';
comment on column kevra_pec.pesagem_desossa.forma_entrada is 'Como o peso foi obtido: "B" balança, "M" manual, "L" leitor de etiqueta, "A" leitor com balança; nulo lido como "B".';
comment on column kevra_pec.pesagem_desossa.id_lote_entrada is 'Caixa (KEVRA_PCP.LOTE_ENTRADA) lida/consumida ou criada pela pesagem.';
comment on column kevra_pec.pesagem_desossa.banda is 'Lado da carcaça: 1 banda A, 2 banda B.';
comment on column kevra_pec.pesagem_desossa.usuario is 'Usuário do banco em maiúsculas.';
comment on column kevra_pec.pesagem_desossa.pesagem_gerada_processo_autom is '1: pesagem gerada por processo automático; 0: pela estação.';
comment on column kevra_pec.pesagem_desossa.sq_conta_corrente_entrada is 'Lançamento de entrada (KEVRA_VEN.CONTA_CORRENTE_PRODUTO) gerado pela pesagem.';
comment on column kevra_pec.pesagem_desossa.sq_conta_corrente_saida is 'Lançamento de saída (KEVRA_VEN.CONTA_CORRENTE_PRODUTO) gerado pela pesagem.';
-- the order list, totals, history and numbering all read the weighings of one order
create index pesagem_desossa_ordem_ix on kevra_pec.pesagem_desossa (id_ordem_producao, numero);
-- a box is checked for an earlier weighing and reversed with its weighings
create index pesagem_desossa_lote_ix on kevra_pec.pesagem_desossa (id_lote_entrada);
-- a traceability label may be weighed only once per order
create index pesagem_desossa_etiqueta_ix on kevra_pec.pesagem_desossa (etiqueta_rastreabilidade);
-- today's weighings of a terminal (production stops, recipient suggestion)
create index pesagem_desossa_terminal_data_ix on kevra_pec.pesagem_desossa (nome_terminal, data_movimento);
create index pesagem_desossa_produto_ix on kevra_pec.pesagem_desossa (sequencial_produto);

create table kevra_pec.pesagem_desossa_log (
  id_pesagem_desossa_log  bigint        primary key,
  id_pesagem_desossa      bigint        not null default 0,
  id_ordem_producao       bigint,
  data                    timestamp(0)  not null,
  username                varchar(128)  not null,
  descricao               varchar(4000),
  liberacao               smallint
);
comment on table  kevra_pec.pesagem_desossa_log is 'Log de auditoria da estação (recusas, encerramentos manuais).';
comment on column kevra_pec.pesagem_desossa_log.id_pesagem_desossa is 'Pesagem em foco quando o evento ocorreu; 0 quando não havia.';
comment on column kevra_pec.pesagem_desossa_log.username is 'Usuário do banco em maiúsculas.';
comment on column kevra_pec.pesagem_desossa_log.liberacao is '0 encerramento manual de ordem; 1 recusa na estação.';
-- log of one order
create index pesagem_desossa_log_ordem_ix on kevra_pec.pesagem_desossa_log (id_ordem_producao);

create table kevra_pec.pesagem_desossa_saida_auto (
  id_pesagem_desossa_saida_auto  bigint  primary key,
  id_pesagem_desossa             bigint  not null,
  id_lote_entrada                bigint  not null
);
comment on table kevra_pec.pesagem_desossa_saida_auto is 'Caixas consumidas automaticamente por uma pesagem (excluídas no estorno).';
create index pesagem_desossa_saida_auto_pesagem_ix on kevra_pec.pesagem_desossa_saida_auto (id_pesagem_desossa);
create index pesagem_desossa_saida_auto_lote_ix on kevra_pec.pesagem_desossa_saida_auto (id_lote_entrada);

create table kevra_pec.entrada_desossa_retorno (
  id_entrada_desossa_retorno  bigint         primary key,
  id_ordem_producao           bigint         not null,
  id_lote_entrada_lido        bigint         not null,
  id_lote_entrada_retorno     bigint         not null,
  id_item_recepcao_produto    bigint,
  peso_retorno                numeric        not null,
  qtde_pecas_retorno          numeric(14,3)
);
comment on table  kevra_pec.entrada_desossa_retorno is 'Matéria-prima devolvida ao estoque pela desossa.';
comment on column kevra_pec.entrada_desossa_retorno.id_lote_entrada_lido is 'Caixa lida (a que entrou na produção).';
comment on column kevra_pec.entrada_desossa_retorno.id_lote_entrada_retorno is 'Caixa criada pelo retorno.';
-- returns of one order, newest first
create index entrada_desossa_retorno_ordem_ix on kevra_pec.entrada_desossa_retorno (id_ordem_producao);
create index entrada_desossa_retorno_lote_ix on kevra_pec.entrada_desossa_retorno (id_lote_entrada_retorno);
