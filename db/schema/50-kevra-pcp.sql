-- KEVRA_PCP: production planning and control.

create table kevra_pcp.procedencia (
  id_procedencia  bigint        primary key,
  descricao       varchar(60)   not null
);
comment on table kevra_pcp.procedencia is 'Procedências (origens) da matéria-prima de uma ordem de produção.';

create table kevra_pcp.processo (
  id_processo  bigint        primary key,
  descricao    varchar(60)   not null
);
comment on table kevra_pcp.processo is 'Processos (etapas) de produção.';

create table kevra_pcp.parametros (
  id_parametros                   bigint        primary key,
  codigo_empresa                  bigint        not null unique references kevra_fis.empresa,
  codigo_almoxarifado             bigint,
  codigo_produto                  varchar(20),
  sequencial_produto              bigint,
  id_grupo                        bigint,
  limite_peso_minimo              numeric,
  limite_peso_maximo              numeric,
  pecas_maxima_gancheira          integer,
  hora_inicio_dia                 varchar(5),
  producao_por_local              smallint      not null default 0,
  controla_producao_terminal      smallint      not null default 0,
  utiliza_controle_producao       smallint      not null default 0,
  utiliza_controle_paradas        smallint      not null default 0,
  tempo_ocioso_ctrl_paradas       numeric,
  utiliza_quebra_frio_desossa     smallint      not null default 0,
  exige_produto_materia_prima_op  smallint      not null default 0,
  localiza_materia_prima_desossa  smallint      not null default 0,
  reclas_produtos_entr_desossa    smallint      not null default 0,
  data_abate_mercado_destino      smallint      not null default 0,
  tipo_mov_quarteio_entrada       bigint,
  tara_fixa_desossa               smallint      not null default 0,
  tara_carretilha                 numeric,
  tara_gancheira                  numeric
);
comment on table  kevra_pcp.parametros is 'Parâmetros de produção por empresa.';
comment on column kevra_pcp.parametros.limite_peso_minimo is 'Peso mínimo de uma peça, em % do peso médio do produto.';
comment on column kevra_pcp.parametros.limite_peso_maximo is 'Peso máximo de uma peça, em % do peso médio do produto.';
comment on column kevra_pcp.parametros.hora_inicio_dia is 'Hora de início do dia de produção, texto "HH24:MI"; pesagens antes dela contam no dia anterior.';
comment on column kevra_pcp.parametros.producao_por_local is '1: a produção é registrada por local de produção; 0: não.';
comment on column kevra_pcp.parametros.controla_producao_terminal is '1: cada ordem só aparece nas estações a que foi atribuída (ORDEM_PRODUCAO_TERMINAL); 0: em todas.';
comment on column kevra_pcp.parametros.utiliza_controle_producao is '1: a empresa usa o controle da produção (ordens iniciadas/paradas); 0: não.';
comment on column kevra_pcp.parametros.utiliza_controle_paradas is '1: controle de paradas de produção ligado; 0: desligado.';
comment on column kevra_pcp.parametros.tempo_ocioso_ctrl_paradas is 'Minutos sem uso da estação até a parada começar sozinha; nulo ou não positivo: 30 segundos.';
comment on column kevra_pcp.parametros.utiliza_quebra_frio_desossa is '1: usa quebra de frio na desossa; 0: não.';
comment on column kevra_pcp.parametros.exige_produto_materia_prima_op is '1: a matéria-prima pesada deve ser o produto da ordem; 0: não.';
comment on column kevra_pcp.parametros.localiza_materia_prima_desossa is '1: a ordem é localizada pela matéria-prima lida; 0: não.';
comment on column kevra_pcp.parametros.reclas_produtos_entr_desossa is '1: permite reclassificar produtos na entrada da desossa; 0: não.';
comment on column kevra_pcp.parametros.data_abate_mercado_destino is '1: a exigência de mesma data de abate vem do mercado de destino; outro: sempre exigida.';
comment on column kevra_pcp.parametros.tipo_mov_quarteio_entrada is 'Tipo de movimentação (KEVRA_MAT.TIPO_MOVIMENTACAO) das caixas do quarteio automático.';
comment on column kevra_pcp.parametros.tara_fixa_desossa is '1: as taras de carretilha e gancheira são fixas (estes parâmetros) e não editáveis; 0: não.';

create table kevra_pcp.local_producao (
  id_local_producao  bigint        primary key,
  codigo_empresa     bigint        references kevra_fis.empresa,
  descricao          varchar(60)   not null
);
comment on table kevra_pcp.local_producao is 'Locais de produção.';

create table kevra_pcp.local_producao_usuario (
  id_local_producao_usuario  bigint        primary key,
  id_parametros              bigint        not null references kevra_pcp.parametros,
  id_local_producao          bigint        references kevra_pcp.local_producao,
  usuario                    varchar(128)  not null
);
comment on table  kevra_pcp.local_producao_usuario is 'Local de produção de cada usuário, por parâmetros de empresa.';
comment on column kevra_pcp.local_producao_usuario.usuario is 'Usuário do banco em maiúsculas.';
-- the order list looks the user's place up
create index local_producao_usuario_ix on kevra_pcp.local_producao_usuario (id_parametros, usuario);

create table kevra_pcp.parametros_produto_retorno (
  id_parametros       bigint    not null references kevra_pcp.parametros,
  sequencial_produto  bigint    not null references kevra_ven.produto,
  tipo_peca_retorno   smallint,
  primary key (id_parametros, sequencial_produto)
);
comment on table kevra_pcp.parametros_produto_retorno is 'Produtos que podem retornar ao estoque pela desossa.';

create table kevra_pcp.linha_producao (
  id_linha_producao               bigint        primary key,
  descricao                       varchar(60)   not null,
  codigo_empresa                  bigint        not null references kevra_fis.empresa,
  ativa                           smallint      not null default 1,
  codigo_fabrica                  varchar(3),
  id_local_producao               bigint        references kevra_pcp.local_producao,
  tipo_processo                   varchar(1)    not null,
  forma_entrada_padrao            varchar(1),
  codigo_almoxarifado_producao    bigint        references kevra_mat.almoxarifado,
  id_endereco_almoxarifado        bigint        references kevra_mat.endereco_almoxarifado,
  id_layout_etq_entrada_desossa   bigint        references kevra_ven.layout_exp,
  tp_mov_entrada_retorno_des      bigint        references kevra_mat.tipo_movimentacao,
  utiliza_retorno_materia_prima   smallint      not null default 0,
  gera_materia_prima_produto      smallint      not null default 0,
  permitir_subst_mp_ent_prod      smallint      not null default 0,
  bloqueia_materia_prima_vencida  smallint      not null default 0,
  localiza_op_said_prod_codbarra  smallint      not null default 0,
  possui_etapas_producao          smallint      not null default 0,
  exibir_qntd_prog_ent_prod       smallint      not null default 1,
  ativar_validacao_procedencia    smallint      not null default 0
);
comment on table  kevra_pcp.linha_producao is 'Linhas de produção.';
comment on column kevra_pcp.linha_producao.ativa is '1: linha ativa; 0: inativa.';
comment on column kevra_pcp.linha_producao.codigo_fabrica is 'Código de fábrica de três dígitos.';
comment on column kevra_pcp.linha_producao.tipo_processo is '"D" desossa; "T" tendal, "I" industrializados, "M" outras linhas aceitas pela lista de ordens.';
comment on column kevra_pcp.linha_producao.forma_entrada_padrao is 'Forma de entrada inicial da estação: "B" balança, "M" manual, "L" leitor de etiqueta, "A" leitor com balança; nulo lido como "B".';
comment on column kevra_pcp.linha_producao.id_layout_etq_entrada_desossa is 'Layout de etiqueta (KEVRA_VEN.LAYOUT_EXP) impresso pela estação nesta linha.';
comment on column kevra_pcp.linha_producao.tp_mov_entrada_retorno_des is 'Tipo de movimentação das caixas de retorno de matéria-prima.';
comment on column kevra_pcp.linha_producao.utiliza_retorno_materia_prima is '1: a estação oferece o retorno de matéria-prima; 0: não.';
comment on column kevra_pcp.linha_producao.gera_materia_prima_produto is '1: a lista mostra a unidade da ordem; 0: não.';
comment on column kevra_pcp.linha_producao.permitir_subst_mp_ent_prod is '1: permite substituir a matéria-prima da ordem; 0: não.';
comment on column kevra_pcp.linha_producao.bloqueia_materia_prima_vencida is '1: recusa matéria-prima com validade vencida; 0: não.';
comment on column kevra_pcp.linha_producao.localiza_op_said_prod_codbarra is '1: imprime a etiqueta da linha a cada pesagem; 0: não.';
comment on column kevra_pcp.linha_producao.possui_etapas_producao is '1: a linha tem processos (etapas) e a lista filtra por processo; 0: não.';
comment on column kevra_pcp.linha_producao.exibir_qntd_prog_ent_prod is '1: a lista mostra a quantidade programada; 0: não.';
comment on column kevra_pcp.linha_producao.ativar_validacao_procedencia is '1: a procedência da carcaça deve estar permitida na ordem; 0: não.';
-- lines of a company by type (default deboning line)
create index linha_producao_empresa_ix on kevra_pcp.linha_producao (codigo_empresa, tipo_processo);

create table kevra_pcp.linha_producao_processo (
  id_linha_producao_processo  bigint        primary key,
  id_linha_producao           bigint        not null references kevra_pcp.linha_producao,
  id_processo                 bigint        not null references kevra_pcp.processo,
  sequencia                   integer       not null,
  pesagem_entrada             varchar(1),
  pesagem_saida               varchar(1),
  imprimir_etiqueta           smallint      not null default 0,
  agrupar                     smallint      not null default 0
);
comment on table  kevra_pcp.linha_producao_processo is 'Processos de uma linha, em sequência.';
comment on column kevra_pcp.linha_producao_processo.pesagem_entrada is '"A" automática; outro valor: manual.';
comment on column kevra_pcp.linha_producao_processo.pesagem_saida is '"A" automática; outro valor: manual.';
create index linha_producao_processo_linha_ix on kevra_pcp.linha_producao_processo (id_linha_producao, sequencia);

create table kevra_pcp.usuario_linha_producao (
  id_linha_producao  bigint        not null references kevra_pcp.linha_producao,
  usuario            varchar(128)  not null,
  primary key (id_linha_producao, usuario)
);
comment on table  kevra_pcp.usuario_linha_producao is 'Linhas de produção a que cada usuário tem acesso.';
comment on column kevra_pcp.usuario_linha_producao.usuario is 'Usuário do banco em maiúsculas.';
-- the order list reads the lines of one user
create index usuario_linha_producao_usuario_ix on kevra_pcp.usuario_linha_producao (usuario);

create table kevra_pcp.grupo (
  id_grupo    bigint        primary key,
  descricao   varchar(60),
  id_familia  bigint
);
comment on table kevra_pcp.grupo is 'Grupos de produtos.';

create table kevra_pcp.familia (
  id_familia                  bigint        primary key,
  descricao                   varchar(60)   not null,
  id_grupo                    bigint,
  sequencial_produto          bigint        references kevra_ven.produto,
  referencia_rastreabilidade  smallint
);
comment on table  kevra_pcp.familia is 'Famílias de produção (rendimento).';
comment on column kevra_pcp.familia.referencia_rastreabilidade is 'Parte da carcaça (tipo de peça) a que a família se refere na rastreabilidade.';

create table kevra_pcp.familia_materia_prima (
  id_familia       bigint  not null references kevra_pcp.familia,
  codigo_material  bigint  not null references kevra_mat.material,
  primary key (id_familia, codigo_material)
);
comment on table kevra_pcp.familia_materia_prima is 'Matérias-primas (materiais) aceitas por uma família.';
-- reverse lookup: families of a material
create index familia_materia_prima_material_ix on kevra_pcp.familia_materia_prima (codigo_material);

create table kevra_pcp.familia_composicao_produto (
  id_familia          bigint  not null references kevra_pcp.familia,
  sequencial_produto  bigint  not null references kevra_ven.produto,
  primary key (id_familia, sequencial_produto)
);
comment on table kevra_pcp.familia_composicao_produto is 'Produtos que compõem a produção de uma família.';

create table kevra_pcp.parametro_lote (
  id_parametro_lote  bigint        primary key,
  codigo_empresa     bigint        not null references kevra_fis.empresa,
  numero_lote        bigint        not null,
  descricao          varchar(60)   not null,
  operacao           varchar(1),
  origem             varchar(1),
  sobra_producao     smallint      not null default 0
);
comment on table  kevra_pcp.parametro_lote is 'Tipos de lote de produção.';
comment on column kevra_pcp.parametro_lote.sobra_producao is '1: lote de sobra de produção; 0: produção normal.';
-- lot kinds are looked up by number within the company
create index parametro_lote_numero_ix on kevra_pcp.parametro_lote (codigo_empresa, numero_lote);

create table kevra_pcp.parametro_lote_especie (
  id_parametro_lote  bigint  not null references kevra_pcp.parametro_lote,
  id_especie_gado    bigint  not null references kevra_pec.especie_gado,
  primary key (id_parametro_lote, id_especie_gado)
);
comment on table kevra_pcp.parametro_lote_especie is 'Espécies aceitas por um tipo de lote.';

create table kevra_pcp.parametro_lote_usuario (
  id_parametro_lote  bigint        not null references kevra_pcp.parametro_lote,
  usuario            varchar(128)  not null,
  primary key (id_parametro_lote, usuario)
);
comment on table  kevra_pcp.parametro_lote_usuario is 'Usuários que podem usar um tipo de lote.';
comment on column kevra_pcp.parametro_lote_usuario.usuario is 'Usuário do banco em maiúsculas.';

create table kevra_pcp.familia_lote (
  id_familia         bigint  not null references kevra_pcp.familia,
  id_parametro_lote  bigint  not null references kevra_pcp.parametro_lote,
  primary key (id_familia, id_parametro_lote)
);
comment on table kevra_pcp.familia_lote is 'Tipos de lote de uma família.';

create table kevra_pcp.ficha_tecnica_item (
  id_ficha_tecnica_item  bigint    primary key,
  id_ficha_tecnica       bigint    not null,
  codigo_material        bigint    not null references kevra_mat.material,
  quantidade             numeric,
  alteracao_producao     smallint  not null default 0
);
comment on table  kevra_pcp.ficha_tecnica_item is 'Itens da ficha técnica (lista de materiais) de um produto.';
comment on column kevra_pcp.ficha_tecnica_item.alteracao_producao is '1: o material pode ser substituído na produção; 0: não.';
create index ficha_tecnica_item_ficha_ix on kevra_pcp.ficha_tecnica_item (id_ficha_tecnica);

create table kevra_pcp.ficha_tecnica_item_sub (
  id_ficha_tecnica_item  bigint  not null references kevra_pcp.ficha_tecnica_item,
  codigo_material        bigint  not null references kevra_mat.material,
  primary key (id_ficha_tecnica_item, codigo_material)
);
comment on table kevra_pcp.ficha_tecnica_item_sub is 'Materiais substitutos de um item de ficha técnica.';

create table kevra_pcp.tabela_pcp (
  id_tabela_pcp              bigint        primary key,
  descricao                  varchar(100)  not null,
  codigo_empresa             bigint        not null references kevra_fis.empresa,
  id_linha_producao          bigint        not null references kevra_pcp.linha_producao,
  id_familia                 bigint        references kevra_pcp.familia,
  id_ordem_producao          bigint,
  data_programacao           timestamp(0)  not null,
  data_encerramento          timestamp(0),
  situacao                   varchar(1)    not null default 'A',
  situacao_tabela_pcp        varchar(1),
  prioridade                 integer,
  operacao                   varchar(1),
  origem                     varchar(1),
  codigo_unidade_medida      varchar(6),
  lote_abate_etiqueta        smallint      not null default 0,
  peso_entrada               numeric,
  qtde_a_produzir_produto    numeric(14,3),
  peso_a_produzir_produto    numeric,
  qtde_registrada_produto    numeric(14,3),
  peso_registrado_produto    numeric
);
comment on table  kevra_pcp.tabela_pcp is 'Ordem de produção ("O.P.").';
comment on column kevra_pcp.tabela_pcp.data_programacao is 'Dia para o qual a ordem foi programada (data sem hora).';
comment on column kevra_pcp.tabela_pcp.data_encerramento is 'Encerramento da ordem; nula enquanto aberta.';
comment on column kevra_pcp.tabela_pcp.situacao is '"A" ativa (aberta); "C" concluída.';
comment on column kevra_pcp.tabela_pcp.operacao is '"R" e "C" ocorrem; numa linha de tendal só entram ordens "R".';
comment on column kevra_pcp.tabela_pcp.origem is '"T" ordem de tendal; "P" produção; "I" industrializados.';
comment on column kevra_pcp.tabela_pcp.lote_abate_etiqueta is 'Diferente de 0: a ordem é localizada pelo lote de abate da etiqueta lida.';
-- the order list and the totals read the orders of one line and day
create index tabela_pcp_linha_data_ix on kevra_pcp.tabela_pcp (id_linha_producao, data_programacao);
-- the day total reads every order programmed for a day
create index tabela_pcp_data_ix on kevra_pcp.tabela_pcp (data_programacao);

create table kevra_pcp.item_tabela_pcp (
  id_item_tabela_pcp              bigint         primary key,
  id_tabela_pcp                   bigint         not null references kevra_pcp.tabela_pcp on delete cascade,
  sequencial_produto              bigint         not null references kevra_ven.produto,
  quantidade_produzir             numeric(14,3),
  quantidade_produzida            numeric(14,3),
  tolerancia                      numeric,
  situacao                        varchar(1),
  id_ordem_venda                  bigint         references kevra_ven.ordem_venda,
  id_layout_exp                   bigint         references kevra_ven.layout_exp,
  id_idioma                       bigint,
  fator_rastreabilidade_desossa   numeric
);
comment on table  kevra_pcp.item_tabela_pcp is 'Produtos que uma ordem deve produzir.';
comment on column kevra_pcp.item_tabela_pcp.id_ordem_venda is 'Ordem de venda atendida pelo item; nula: mercado interno.';
create index item_tabela_pcp_tabela_ix on kevra_pcp.item_tabela_pcp (id_tabela_pcp);

create table kevra_pcp.historico_horas_tabela_pcp (
  id_historico_horas_tabela_pcp  bigint        primary key,
  id_tabela_pcp                  bigint        not null references kevra_pcp.tabela_pcp on delete cascade,
  situacao                       varchar(1)    not null,
  data_inicio                    timestamp(0)  not null,
  data_fim                       timestamp(0),
  motivo_parada                  varchar(250),
  usuario                        varchar(128)
);
comment on table  kevra_pcp.historico_horas_tabela_pcp is 'Histórico de início/parada de uma ordem no controle da produção.';
comment on column kevra_pcp.historico_horas_tabela_pcp.situacao is '"A" ativa (iniciada), "E" em produção, "S" suspensa/parada; a ordem está em andamento enquanto tem linha em "A" ou "E" com DATA_FIM nula.';
comment on column kevra_pcp.historico_horas_tabela_pcp.data_fim is 'Fim do período; nula enquanto aberto.';
comment on column kevra_pcp.historico_horas_tabela_pcp.usuario is 'Usuário do banco em maiúsculas.';
-- the state of an order is read from its open history row
create index historico_horas_tabela_pcp_ix on kevra_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_fim);

create table kevra_pcp.ordem_producao (
  id_ordem_producao           bigint         primary key,
  id_tabela_pcp               bigint         not null references kevra_pcp.tabela_pcp,
  codigo_empresa              bigint         not null references kevra_fis.empresa,
  data                        timestamp(0)   not null,
  data_abate                  timestamp(0),
  id_lote_abate               bigint         references kevra_pec.lote_abate,
  id_parametro_lote           bigint         references kevra_pcp.parametro_lote,
  id_procedencia              bigint         references kevra_pcp.procedencia,
  id_processo                 bigint         references kevra_pcp.processo,
  id_recepcao_produto         bigint         references kevra_ven.recepcao_produto,
  id_recepcao_item_rastreado  bigint,
  sequencial_produto          bigint         references kevra_ven.produto,
  quantidade                  numeric(14,3),
  codigo_unidade_medida       varchar(6),
  sif                         varchar(10),
  numero_certificado          varchar(30),
  placa                       varchar(10),
  observacao                  varchar(2000),
  sobra                       smallint       not null default 0,
  ignora_leitura_etiqueta     smallint       not null default 0,
  ignora_pesagem_conferencia  smallint       not null default 0,
  situacao                    varchar(1)     not null default 'P'
);
comment on table  kevra_pcp.ordem_producao is 'Lote de matéria-prima de uma ordem, como pesado na desossa.';
comment on column kevra_pcp.ordem_producao.data is 'Dia do lote (data sem hora).';
comment on column kevra_pcp.ordem_producao.codigo_unidade_medida is 'Unidade da quantidade programada ("KG" ou peças "UN"); nula lida como "UN".';
comment on column kevra_pcp.ordem_producao.placa is 'Placa do caminhão.';
comment on column kevra_pcp.ordem_producao.sobra is '1: a matéria-prima deve vir de sobra de produção; 0: produção normal.';
comment on column kevra_pcp.ordem_producao.ignora_leitura_etiqueta is '1: a leitura de etiqueta está desativada para esta matéria-prima; 0: não.';
comment on column kevra_pcp.ordem_producao.ignora_pesagem_conferencia is '1: dispensa a pesagem de conferência; 0: não.';
comment on column kevra_pcp.ordem_producao.situacao is '"A" encerrada; "P" pendente (aberta para pesagem).';
-- orders of a production table
create index ordem_producao_tabela_ix on kevra_pcp.ordem_producao (id_tabela_pcp);
-- orders of a day (report, pallet reading)
create index ordem_producao_data_ix on kevra_pcp.ordem_producao (data);

create table kevra_pcp.ordem_producao_lote (
  id_ordem_producao  bigint  not null references kevra_pcp.ordem_producao on delete cascade,
  id_lote_abate      bigint  not null references kevra_pec.lote_abate,
  primary key (id_ordem_producao, id_lote_abate)
);
comment on table kevra_pcp.ordem_producao_lote is 'Lotes de abate de uma ordem.';
-- orders of a slaughter lot
create index ordem_producao_lote_lote_ix on kevra_pcp.ordem_producao_lote (id_lote_abate);

create table kevra_pcp.ordem_producao_procedencia (
  id_ordem_producao  bigint  not null references kevra_pcp.ordem_producao on delete cascade,
  id_destino_abate   bigint  not null references kevra_pec.destino_abate,
  primary key (id_ordem_producao, id_destino_abate)
);
comment on table kevra_pcp.ordem_producao_procedencia is 'Procedências de carcaça permitidas numa ordem.';

create table kevra_pcp.balanca (
  id_balanca                  bigint        primary key,
  nome_modelo_balanca         varchar(30)   not null,
  rotina                      varchar(1),
  forma_envio_peso            integer,
  posicao_inicio_seq_pesagem  integer,
  tamanho_seq_pesagem         integer
);
comment on table  kevra_pcp.balanca is 'Modelos de balança.';
comment on column kevra_pcp.balanca.nome_modelo_balanca is 'Nome do modelo; "TOLEDO", "LIDER" e "DIGITRON" têm leitura fixa própria.';
comment on column kevra_pcp.balanca.rotina is '"G" leitura genérica (posições parametrizadas); outro: leitura fixa do modelo. Nula lida como "G".';

create table kevra_pcp.parametro_balanca (
  id_parametro_balanca            bigint        primary key,
  codigo_empresa                  bigint        not null references kevra_fis.empresa,
  estacao                         varchar(60)   not null,
  nome_alias                      varchar(60),
  balanca                         varchar(30),
  resolucao_impressora_zebra      varchar(1),
  -- scale framing and serial settings (also per scale item, which wins when not null)
  armazena_buffer                 smallint,
  bits_dados                      integer,
  bits_parada                     numeric,
  bits_segundos                   integer,
  caracter_estab                  varchar(5),
  caracter_zerada                 varchar(5),
  casas_decimais_arredonda_peso   integer,
  controle_fluxo                  varchar(20),
  fim_string                      integer,
  inicio_string                   integer,
  intervalo_peso                  integer,
  mascara_string_peso             varchar(50),
  numero_decimais                 integer,
  paridade                        varchar(20),
  porta                           varchar(30),
  posicoes_estab                  integer,
  posicoes_peso                   integer,
  quantidade_verificacao_peso     integer,
  sleep                           integer,
  tamanho_string                  integer,
  utiliza_estabilizacao_balanca   smallint,
  utiliza_estabilizacao_balancao  smallint,
  variacao_verificacao_peso       numeric,
  -- barcode reader
  porta_leitor                    varchar(30),
  tipo_leitor                     varchar(1),
  string_inicio_leitor            varchar(20),
  string_fim_leitor               varchar(20),
  bits_segundos_leitor            integer,
  bits_dados_leitor               integer,
  bits_parada_leitor              numeric,
  paridade_leitor                 varchar(20),
  controle_fluxo_leitor           varchar(20),
  enviar_feedback_leitor_serial   integer,
  -- second reader
  ativa_leitor_2                  integer,
  porta_leitor_2                  varchar(30),
  tipo_leitor_2                   varchar(1),
  string_inicio_leitor_2          varchar(20),
  string_fim_leitor_2             varchar(20),
  bits_segundos_leitor_2          integer,
  bits_dados_leitor_2             integer,
  bits_parada_leitor_2            numeric,
  paridade_leitor_2               varchar(20),
  controle_fluxo_leitor_2         varchar(20),
  env_feedback_leitor_serial_2    integer,
  tamanho_string_leitor_2         integer,
  -- pH reader
  utiliza_leitor_ph               integer,
  porta_leitor_ph                 varchar(30),
  tipo_leitor_ph                  varchar(1),
  bits_segundos_leitor_ph         integer,
  bits_dados_leitor_ph            integer,
  bits_parada_leitor_ph           numeric,
  paridade_leitor_ph              varchar(20),
  controle_fluxo_leitor_ph        varchar(20),
  string_inicio_leitor_ph         varchar(20),
  string_fim_leitor_ph            varchar(20),
  tamanho_medicao_ph              integer,
  posicao_inicio_medicao_ph       integer,
  numero_decimais_medicao_ph      integer,
  tamanho_string_leitor_ph        integer,
  -- classification equipment
  equip_clas_utiliza              integer,
  equip_clas_confirmacao_auto     integer,
  equip_clas_carc_ini_str         varchar(20),
  equip_clas_carc_fim_str         varchar(20),
  equip_clas_porta                varchar(30),
  equip_clas_bits_segundos        integer,
  equip_clas_bits_dados           integer,
  equip_clas_bits_parada          numeric,
  equip_clas_paridade             varchar(20),
  equip_clas_controle_fluxo       varchar(20),
  equip_clas_inicio_toucinho      smallint,
  equip_clas_tamanho_toucinho     smallint,
  equip_clas_inicio_lombo         smallint,
  equip_clas_tamanho_lombo        smallint,
  equip_clas_inicio_pcm           smallint,
  equip_clas_tamanho_pcm          smallint,
  -- printers and the rest
  porta_impressora_1              varchar(100),
  porta_impressora_2              varchar(100),
  usa_spool_impressao_etiqueta    smallint,
  terminal_sem_porta_serial       integer,
  utiliza_rfid                    integer,
  trocar_prod_balanca_zerada      smallint,
  terminal_dif                    smallint,
  unique (codigo_empresa, estacao)
);
comment on table  kevra_pcp.parametro_balanca is 'Periféricos de uma estação de trabalho (balança, leitores, impressoras), por empresa e nome da estação.';
comment on column kevra_pcp.parametro_balanca.estacao is 'Nome da estação em maiúsculas (ClientName da sessão remota ou nome do computador).';
comment on column kevra_pcp.parametro_balanca.nome_alias is 'Nome da estação mostrado ao operador.';
comment on column kevra_pcp.parametro_balanca.balanca is 'Modelo da balança quando o item não aponta para KEVRA_PCP.BALANCA.';
comment on column kevra_pcp.parametro_balanca.resolucao_impressora_zebra is '"1" 203 dpi, "2" 300 dpi, "3" 600 dpi; sem linha: "1".';
comment on column kevra_pcp.parametro_balanca.caracter_estab is 'Caractere que marca peso estável no quadro da balança.';
comment on column kevra_pcp.parametro_balanca.fim_string is 'Código do caractere que termina um quadro da balança; 0 nenhum.';
comment on column kevra_pcp.parametro_balanca.inicio_string is 'Código do caractere que inicia um quadro da balança; 0 nenhum.';
comment on column kevra_pcp.parametro_balanca.numero_decimais is 'Casas decimais implícitas do campo de peso.';
comment on column kevra_pcp.parametro_balanca.paridade is '"NENHUM", "PAR", "ÍMPAR", "MARCA"; outro texto: espaço.';
comment on column kevra_pcp.parametro_balanca.controle_fluxo is '"NENHUM", "HARDWARE" ou "SOFTWARE".';
comment on column kevra_pcp.parametro_balanca.posicoes_estab is 'Posição (a partir de 1) do caractere de estabilidade no quadro.';
comment on column kevra_pcp.parametro_balanca.posicoes_peso is 'Posição (a partir de 1) do início do campo de peso no quadro.';
comment on column kevra_pcp.parametro_balanca.tamanho_string is 'Tamanho do campo de peso no quadro.';
comment on column kevra_pcp.parametro_balanca.sleep is 'Milissegundos de espera antes de tratar cada quadro.';
comment on column kevra_pcp.parametro_balanca.quantidade_verificacao_peso is 'Leituras iguais seguidas que tornam o peso estável (quando não se usa o caractere de estabilidade).';
comment on column kevra_pcp.parametro_balanca.utiliza_estabilizacao_balanca is '1: estabilidade pelo caractere da balança; 0: por leituras iguais repetidas.';
comment on column kevra_pcp.parametro_balanca.tipo_leitor is '"S" leitor serial; "L" leitor que digita no campo de código.';
comment on column kevra_pcp.parametro_balanca.terminal_sem_porta_serial is 'Diferente de 0: a estação não tem porta serial (balança e leitor não são abertos).';
comment on column kevra_pcp.parametro_balanca.usa_spool_impressao_etiqueta is '1: etiquetas vão para o spooler; 0: direto à porta.';
-- the station parameters are found by station name (compared upper-cased)
create index parametro_balanca_estacao_ix on kevra_pcp.parametro_balanca (upper(estacao));

create table kevra_pcp.parametro_balanca_item (
  id_parametro_balanca_item      bigint        primary key,
  id_parametro_balanca           bigint        not null references kevra_pcp.parametro_balanca on delete cascade,
  id_balanca                     bigint        references kevra_pcp.balanca,
  descricao                      varchar(60),
  padrao                         smallint,
  comunicacao                    varchar(1),
  ip                             varchar(60),
  ip_porta                       integer,
  detectar_porta_serial          smallint,
  comando_leitura_balanca        smallint,
  protocolo_captura_peso         smallint,
  tamanho_buffer                 integer,
  forma_envio_peso               integer,
  posicao_inicio_seq_pesagem     integer,
  tamanho_seq_pesagem            integer,
  armazena_buffer                smallint,
  bits_dados                     integer,
  bits_parada                    numeric,
  bits_segundos                  integer,
  caracter_estab                 varchar(5),
  caracter_zerada                varchar(5),
  casas_decimais_arredonda_peso  integer,
  controle_fluxo                 varchar(20),
  fim_string                     integer,
  inicio_string                  integer,
  intervalo_peso                 integer,
  mascara_string_peso            varchar(50),
  numero_decimais                integer,
  paridade                       varchar(20),
  porta                          varchar(30),
  posicoes_estab                 integer,
  posicoes_peso                  integer,
  quantidade_verificacao_peso    integer,
  sleep                          integer,
  tamanho_string                 integer,
  utiliza_estabilizacao_balanca  smallint,
  variacao_verificacao_peso      numeric
);
comment on table  kevra_pcp.parametro_balanca_item is 'Balanças de uma estação; cada coluna de quadro/serial não nula prevalece sobre a da estação.';
comment on column kevra_pcp.parametro_balanca_item.descricao is 'Descrição da balança mostrada ao operador.';
comment on column kevra_pcp.parametro_balanca_item.padrao is '1 ou nulo: balança padrão da estação; 0: outra.';
comment on column kevra_pcp.parametro_balanca_item.comunicacao is '"S" balança em porta serial; "I" balança em rede TCP (IP e IP_PORTA).';
comment on column kevra_pcp.parametro_balanca_item.ip_porta is 'Porta TCP da balança (até 32767).';
comment on column kevra_pcp.parametro_balanca_item.detectar_porta_serial is '1: procura a balança nas portas COM1..COM20 ao conectar e grava a porta achada; 0: não.';
comment on column kevra_pcp.parametro_balanca_item.comando_leitura_balanca is 'Código do caractere enviado à balança de protocolo Prix para pedir um peso.';
comment on column kevra_pcp.parametro_balanca_item.protocolo_captura_peso is '1: protocolo Prix (cada quadro é peso estável, confirmado na hora); 0: contínuo.';
-- scale items of a station
create index parametro_balanca_item_estacao_ix on kevra_pcp.parametro_balanca_item (id_parametro_balanca);

create table kevra_pcp.parametro_codigo_barras (
  id_parametro_codigo_barras  bigint        primary key,
  descricao                   varchar(60),
  campo_chave                 integer       not null
);
comment on table  kevra_pcp.parametro_codigo_barras is 'Layouts de código de barras de etiqueta.';
comment on column kevra_pcp.parametro_codigo_barras.campo_chave is 'Comprimento (em caracteres) dos códigos descritos pelo layout.';
-- a layout is found by code length
create index parametro_codigo_barras_chave_ix on kevra_pcp.parametro_codigo_barras (campo_chave);

create table kevra_pcp.item_parametro_codigo_barras (
  id_item_parametro_codigo_barras  bigint        primary key,
  id_parametro_codigo_barras       bigint        not null references kevra_pcp.parametro_codigo_barras on delete cascade,
  coluna_relacionada               varchar(60)   not null,
  posicao                          integer       not null,
  qtd_digitos                      integer       not null
);
comment on table  kevra_pcp.item_parametro_codigo_barras is 'Campos de um layout de código de barras.';
comment on column kevra_pcp.item_parametro_codigo_barras.coluna_relacionada is 'Nome do campo: "NUMERO_CAIXA" número da caixa, "CODIGO_FABRICA" código de fábrica, outros.';
comment on column kevra_pcp.item_parametro_codigo_barras.posicao is 'Posição (a partir de 1) do primeiro caractere do campo.';
comment on column kevra_pcp.item_parametro_codigo_barras.qtd_digitos is 'Comprimento do campo em caracteres.';
create index item_parametro_codigo_barras_ix on kevra_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, coluna_relacionada);

create table kevra_pcp.parametro_numero_etiqueta (
  codigo_empresa        bigint        primary key references kevra_fis.empresa,
  formato_numero_caixa  varchar(20),
  imprime_empresa       smallint      not null default 0
);
comment on table  kevra_pcp.parametro_numero_etiqueta is 'Formação do número de caixa por empresa.';
comment on column kevra_pcp.parametro_numero_etiqueta.formato_numero_caixa is 'Máscara numérica do número sequencial ("0" dígito forçado, "#" opcional); vazia: "00000000".';
comment on column kevra_pcp.parametro_numero_etiqueta.imprime_empresa is '1: o código de fábrica (ID da linha com três dígitos) faz parte do número da caixa; 0: não.';

create table kevra_pcp.gancheira (
  id_gancheira         bigint        primary key,
  sequencial_produto   bigint        references kevra_ven.produto,
  data_criacao         timestamp(0)  not null,
  usuario_criacao      varchar(128),
  data_desmontagem     timestamp(0),
  usuario_desmontagem  varchar(128)
);
comment on table  kevra_pcp.gancheira is 'Gancheiras (porta-ganchos) com peças penduradas.';
comment on column kevra_pcp.gancheira.data_desmontagem is 'Desmontagem; nula enquanto montada.';

create table kevra_pcp.recipiente_industrial (
  id_recipiente_industrial  bigint        primary key,
  codigo                    varchar(20)   not null,
  descricao                 varchar(60)   not null,
  peso                      numeric       not null
);
comment on table  kevra_pcp.recipiente_industrial is 'Recipientes industriais de tara conhecida.';
comment on column kevra_pcp.recipiente_industrial.peso is 'Tara do recipiente em kg.';

create table kevra_pcp.pallet (
  id_pallet             bigint        primary key,
  data_criacao          timestamp(0),
  desmontar_automatico  smallint      not null default 0
);
comment on table  kevra_pcp.pallet is 'Pallets.';
comment on column kevra_pcp.pallet.desmontar_automatico is '1: o pallet é desmontado automaticamente quando uma das suas caixas é lida; 0: não.';

create table kevra_pcp.recepcao_item_rastreado (
  id_recepcao_item_rastreado  bigint        primary key,
  id_recepcao_produto         bigint        references kevra_ven.recepcao_produto,
  sequencial_produto          bigint        references kevra_ven.produto,
  id_registro_abate           bigint,
  id_carcaca_pesagem          bigint,
  lote                        varchar(30),
  sif                         varchar(10),
  tipo                        varchar(1),
  documento                   varchar(40),
  data_abate                  timestamp(0),
  data_producao               timestamp(0),
  data_validade               timestamp(0),
  id_especie                  bigint,
  id_tipificacao              bigint,
  id_qualidade                bigint,
  id_idade                    bigint,
  resultado_classificacao     varchar(5),
  valor_ph                    numeric(6,2),
  maturacao_sanitaria         numeric,
  id_endereco_almoxarifado    bigint,
  ignorar_recepcao            smallint      not null default 0
);
comment on table  kevra_pcp.recepcao_item_rastreado is 'Matéria-prima rastreada recebida de fora, com os seus dados de rastreabilidade.';
comment on column kevra_pcp.recepcao_item_rastreado.maturacao_sanitaria is 'Horas de maturação informadas; nula: não maturada.';
comment on column kevra_pcp.recepcao_item_rastreado.resultado_classificacao is '"EX" exportável, "NE" não exportável.';

create table kevra_pcp.lote_entrada (
  id_lote_entrada               bigint        primary key,
  numero_caixa                  varchar(40)   not null,
  sequencial_produto            bigint        not null references kevra_ven.produto,
  peso                          numeric,
  tara_total                    numeric,
  tara_caixa                    numeric,
  tara_embalagem                numeric,
  tipo_embalagem                smallint,
  quantidade                    numeric(14,3),
  quantidade_gancheira          numeric(14,3),
  id_gancheira                  bigint,
  tipo_movimento                bigint,
  especie_movimento             varchar(10),
  origem                        varchar(5),
  origem_entrada_estoque        varchar(5),
  origem_saida_estoque          varchar(5),
  producao                      smallint      not null default 0,
  desossa                       smallint      not null default 0,
  quarteio                      smallint      not null default 0,
  quarteio_sem_corte_menor      smallint      not null default 0,
  corte_menor                   smallint      not null default 0,
  reprocessamento               smallint      not null default 0,
  expedicao                     smallint      not null default 0,
  expedido                      smallint      not null default 0,
  peso_expedido                 numeric,
  data_movimentacao_saida       timestamp(0),
  liberado                      smallint      not null default 1,
  liberado_saida                smallint      not null default 1,
  exclui_estoque                smallint      not null default 0,
  estorno                       smallint      not null default 0,
  id_motivo_estorno             bigint,
  cancelado                     smallint      not null default 0,
  data_cancelamento             timestamp(0),
  usuario_cancelamento          varchar(128),
  bloqueado                     smallint      not null default 0,
  segunda_via                   smallint      not null default 0,
  reimpressao                   smallint      not null default 0,
  data_producao                 timestamp(0),
  data_validade                 timestamp(0),
  data_abate                    timestamp(0),
  data_congelamento             timestamp(0),
  data_etiqueta                 timestamp(0),
  data_impressa                 timestamp(0),
  numero_lote                   bigint,
  id_parametro_lote             bigint        references kevra_pcp.parametro_lote,
  codigo_sif                    varchar(10),
  sexo                          varchar(1),
  peso_padrao_real              numeric,
  procedencia                   bigint,
  id_rastreio_origem            bigint,
  codigo_almoxarifado           bigint        references kevra_mat.almoxarifado,
  id_endereco_almoxarifado      bigint        references kevra_mat.endereco_almoxarifado,
  id_camara                     bigint,
  id_linha_producao             bigint,
  id_local_producao             bigint,
  id_tabela_pcp                 bigint,
  id_item_tabela_pcp            bigint,
  id_item_recepcao_produto      bigint,
  id_item_pedido_lote           bigint,
  item_pedido_lote_armazenagem  bigint,
  id_item_lote_devolucao        bigint,
  id_requisicao_produto_item    bigint,
  id_ordem_venda                bigint,
  id_lote_anterior              bigint,
  id_pallet                     bigint,
  id_pallet_expedicao           bigint,
  data_montagem_pallet          timestamp(0),
  data_conferencia_pallet       timestamp(0),
  usuario_conferencia_pallet    varchar(128),
  id_idioma                     bigint,
  tipo_documento                varchar(10),
  numero_documento              varchar(40),
  nome_terminal                 varchar(60),
  usuario_criacao               varchar(128)  default upper(session_user)
);
comment on table  kevra_pcp.lote_entrada is 'Uma caixa, peça ou parte de carcaça etiquetada em estoque (base da rastreabilidade).';
comment on column kevra_pcp.lote_entrada.numero_caixa is 'Número da etiqueta (código de barras): sequência SQ_NUMERO_CAIXA formatada, mais o código de fábrica quando a empresa o imprime; "R..." etiquetas de rastreabilidade de carcaça.';
comment on column kevra_pcp.lote_entrada.peso is 'Peso líquido em kg.';
comment on column kevra_pcp.lote_entrada.tipo_movimento is 'Tipo de movimentação de entrada (KEVRA_MAT.TIPO_MOVIMENTACAO).';
comment on column kevra_pcp.lote_entrada.especie_movimento is 'Espécie do movimento de entrada (ex.: "PRD" produção, "DEV" devolução).';
comment on column kevra_pcp.lote_entrada.origem is 'Origem da caixa: "QA" quarteio automático da estação; outros códigos das demais rotinas.';
comment on column kevra_pcp.lote_entrada.producao is '1: caixa de produção; 0: não. Idem DESOSSA, QUARTEIO, REPROCESSAMENTO, EXPEDICAO, CORTE_MENOR.';
comment on column kevra_pcp.lote_entrada.expedido is '1: caixa expedida (fora do estoque); 0: em estoque.';
comment on column kevra_pcp.lote_entrada.liberado is '1: liberada; 0: aguardando liberação.';
comment on column kevra_pcp.lote_entrada.cancelado is '1: caixa cancelada (consumida pela produção ou anulada); 0: ativa.';
comment on column kevra_pcp.lote_entrada.bloqueado is '1: caixa bloqueada (ver KEVRA_PCP.V_HIST_BLOQUEIO_LOTE_ENTRADA); 0: livre.';
comment on column kevra_pcp.lote_entrada.segunda_via is '1 enquanto uma segunda via é impressa ou depois de impressa; só com EXPEDIDO 0 e ID_ITEM_PEDIDO_LOTE nulo.';
comment on column kevra_pcp.lote_entrada.procedencia is 'Procedência (KEVRA_PEC.DESTINO_ABATE) própria da caixa, quando informada.';
comment on column kevra_pcp.lote_entrada.id_rastreio_origem is 'Item rastreado (KEVRA_PCP.RECEPCAO_ITEM_RASTREADO) de que a caixa veio; nulo lido como 0.';
comment on column kevra_pcp.lote_entrada.usuario_criacao is 'Usuário do banco em maiúsculas.';
comment on column kevra_pcp.lote_entrada.usuario_cancelamento is 'Usuário do banco em maiúsculas.';
-- labels are read by box number all over the station
create index lote_entrada_numero_caixa_ix on kevra_pcp.lote_entrada (numero_caixa);
-- boxes of a pallet, of a hook, of a production table, of a received item
create index lote_entrada_pallet_ix on kevra_pcp.lote_entrada (id_pallet);
create index lote_entrada_gancheira_ix on kevra_pcp.lote_entrada (id_gancheira);
create index lote_entrada_tabela_ix on kevra_pcp.lote_entrada (id_tabela_pcp);
create index lote_entrada_item_recepcao_ix on kevra_pcp.lote_entrada (id_item_recepcao_produto);
create index lote_entrada_rastreio_ix on kevra_pcp.lote_entrada (id_rastreio_origem);
-- boxes produced today at a terminal (production stops)
create index lote_entrada_terminal_ix on kevra_pcp.lote_entrada (nome_terminal, data_producao);
create index lote_entrada_produto_ix on kevra_pcp.lote_entrada (sequencial_produto);

create table kevra_pcp.lote_entrada_lote_abate (
  id_lote_entrada_lote_abate  bigint         primary key,
  id_lote_entrada             bigint         not null references kevra_pcp.lote_entrada on delete cascade,
  id_lote_abate               bigint         not null references kevra_pec.lote_abate,
  quantidade_peca             numeric(14,3)
);
comment on table kevra_pcp.lote_entrada_lote_abate is 'Lotes de abate de que uma caixa veio.';
create index lote_entrada_lote_abate_lote_ix on kevra_pcp.lote_entrada_lote_abate (id_lote_entrada);

create table kevra_pcp.conta_corrente_lote (
  id_conta_corrente_lote  bigint        primary key,
  id_lote_entrada         bigint        not null,
  data_criacao            timestamp(0)  not null default localtimestamp(0),
  operacao                varchar(1),
  quantidade              numeric
);
comment on table  kevra_pcp.conta_corrente_lote is 'Razão por caixa.';
comment on column kevra_pcp.conta_corrente_lote.operacao is '"E" entrada, "S" saída.';
create index conta_corrente_lote_lote_ix on kevra_pcp.conta_corrente_lote (id_lote_entrada);

create table kevra_pcp.etiqueta_interna (
  id_etiqueta_interna  bigint        primary key,
  numero_etiqueta      varchar(40),
  id_lote_entrada      bigint
);
comment on table kevra_pcp.etiqueta_interna is 'Etiquetas internas; a estação liga-as a uma caixa.';
create index etiqueta_interna_lote_ix on kevra_pcp.etiqueta_interna (id_lote_entrada);

-- Block history behind V_HIST_BLOQUEIO_LOTE_ENTRADA.
create table kevra_pcp.motivo_bloqueio (
  codigo_motivo_bloqueio  bigint        primary key,
  descricao               varchar(100)  not null
);
comment on table kevra_pcp.motivo_bloqueio is 'Motivos de bloqueio de caixas.';

create table kevra_pcp.setor_industria (
  codigo_setor  bigint        primary key,
  descricao     varchar(100)  not null
);
comment on table kevra_pcp.setor_industria is 'Setores da indústria que bloqueiam caixas.';

create table kevra_pcp.hist_bloqueio_lote_entrada (
  id_hist_bloqueio_lote_entrada  bigint        primary key,
  id_lote_entrada                bigint        not null references kevra_pcp.lote_entrada on delete cascade,
  codigo_motivo_bloqueio         bigint        not null references kevra_pcp.motivo_bloqueio,
  codigo_setor                   bigint        not null references kevra_pcp.setor_industria,
  data_bloqueio                  timestamp(0)  not null default localtimestamp(0),
  usuario_bloqueio               varchar(128),
  data_desbloqueio               timestamp(0)
);
comment on table  kevra_pcp.hist_bloqueio_lote_entrada is 'Bloqueios de caixas; DATA_DESBLOQUEIO nula enquanto bloqueada.';
create index hist_bloqueio_lote_entrada_lote_ix on kevra_pcp.hist_bloqueio_lote_entrada (id_lote_entrada);

create view kevra_pcp.v_hist_bloqueio_lote_entrada as
  select h.id_lote_entrada,
         h.codigo_motivo_bloqueio,
         m.descricao as descricao_motivo_bloqueio,
         h.codigo_setor,
         s.descricao as descricao_setor_industria,
         h.data_bloqueio,
         'Operação não permitida! Esse produto foi bloqueado pelo Setor: ' || h.codigo_setor || '-' || s.descricao
           || '! Pelo motivo: ' || h.codigo_motivo_bloqueio || '-' || m.descricao || '! Verifique!' as mensagem_erro,
         'Operação não permitida! Existem etiquetas bloqueadas pelo Setor: ' || h.codigo_setor || '-' || s.descricao
           || '! Pelo motivo: ' || h.codigo_motivo_bloqueio || '-' || m.descricao || ' dentro deste Pallet! Verifique!' as mensagem_erro_pallet
    from kevra_pcp.hist_bloqueio_lote_entrada h
    join kevra_pcp.motivo_bloqueio m on m.codigo_motivo_bloqueio = h.codigo_motivo_bloqueio
    join kevra_pcp.setor_industria s on s.codigo_setor = h.codigo_setor
   where h.data_desbloqueio is null;
comment on view kevra_pcp.v_hist_bloqueio_lote_entrada is 'Bloqueios em vigor de cada caixa, com as mensagens mostradas ao operador.';

create table kevra_pcp.motivo_segunda_via (
  id_motivo_segunda_via  bigint        primary key,
  descricao              varchar(100)  not null
);
comment on table kevra_pcp.motivo_segunda_via is 'Motivos de impressão de segunda via.';

-- The label thread inserts second copies without a key: the key comes from its sequence.
create sequence kevra_pcp.sq_segunda_via;
create table kevra_pcp.segunda_via (
  id_segunda_via         bigint        primary key default nextval('kevra_pcp.sq_segunda_via'),
  id_lote_entrada        bigint        not null,
  id_motivo_segunda_via  bigint        not null references kevra_pcp.motivo_segunda_via,
  estacao                varchar(60),
  data                   timestamp(0)  not null default localtimestamp(0),
  usuario                varchar(128)  not null default upper(session_user)
);
comment on table kevra_pcp.segunda_via is 'Cada segunda via de etiqueta impressa.';
create index segunda_via_lote_ix on kevra_pcp.segunda_via (id_lote_entrada);

create table kevra_pcp.prateleira (
  id_prateleira       bigint   primary key,
  numero_prateleira   integer  not null,
  sequencial_produto  bigint   references kevra_ven.produto
);
comment on table kevra_pcp.prateleira is 'Prateleiras.';

create table kevra_pcp.item_prateleira (
  id_item_prateleira  bigint   primary key,
  id_prateleira       bigint   not null references kevra_pcp.prateleira on delete cascade,
  id_lote_entrada     bigint   not null,
  ordem               integer
);
comment on table kevra_pcp.item_prateleira is 'Caixas de uma prateleira.';
create index item_prateleira_lote_ix on kevra_pcp.item_prateleira (id_lote_entrada);

create table kevra_pcp.quarteio (
  id_quarteio               bigint        primary key,
  id_registro_abate         bigint,
  id_carcaca_pesagem        bigint,
  banda                     smallint,
  tipo_peca                 smallint,
  sequencial_produto        bigint,
  codigo_almoxarifado       bigint,
  id_endereco_almoxarifado  bigint,
  data_movimentacao         timestamp(0),
  peso                      numeric,
  tara                      numeric,
  usuario_criacao           varchar(128),
  id_linha_producao         bigint,
  forma_pesagem             varchar(1),
  origem                    varchar(1),
  nome_terminal             varchar(60),
  id_tabela_pcp             bigint,
  id_lote_entrada           bigint,
  data_estorno              timestamp(0),
  usuario_estorno           varchar(128)
);
comment on table  kevra_pcp.quarteio is 'Quarteio de uma banda de carcaça.';
comment on column kevra_pcp.quarteio.banda is 'Lado da carcaça: 1 banda A, 2 banda B.';
comment on column kevra_pcp.quarteio.tipo_peca is 'Parte da carcaça: 1 a 3.';
comment on column kevra_pcp.quarteio.forma_pesagem is '"Q" quarteio automático da estação.';
comment on column kevra_pcp.quarteio.origem is '"D" gravado pela estação de desossa; linhas "H", "A" e "P" nunca são marcadas estornadas pela estação.';
comment on column kevra_pcp.quarteio.data_estorno is 'Estorno do quarteio; nula enquanto válido.';
-- live quartering of a carcass side and part
create index quarteio_registro_ix on kevra_pcp.quarteio (id_registro_abate, tipo_peca, banda);
-- quartering of a box
create index quarteio_lote_ix on kevra_pcp.quarteio (id_lote_entrada);

create table kevra_pcp.producao_automatica (
  id_producao_automatica  bigint        primary key,
  id_linha_producao       bigint,
  id_tabela_pcp           bigint,
  id_lote_entrada         bigint,
  id_pre_etiqueta         bigint,
  data_producao           timestamp(0),
  data_criacao            timestamp(0)  not null default localtimestamp(0),
  usuario_criacao         varchar(128),
  origem_automatica       varchar(10),
  string_plc              varchar(4000),
  mensagem_erro           varchar(4000)
);
comment on table kevra_pcp.producao_automatica is 'Registros de produção automática.';

create table kevra_pcp.categoria_parada (
  id_categoria_parada  bigint        primary key,
  descricao            varchar(60)   not null
);
comment on table kevra_pcp.categoria_parada is 'Categorias de parada de produção.';

create table kevra_pcp.categoria_parada_motivo (
  id_categoria_parada_motivo  bigint        primary key,
  id_categoria_parada         bigint        not null references kevra_pcp.categoria_parada,
  descricao                   varchar(60)   not null
);
comment on table kevra_pcp.categoria_parada_motivo is 'Motivos de parada de cada categoria.';
create index categoria_parada_motivo_categoria_ix on kevra_pcp.categoria_parada_motivo (id_categoria_parada);

create table kevra_pcp.controle_parada_producao (
  id_controle_parada_producao  bigint        primary key,
  id_linha_producao            bigint        references kevra_pcp.linha_producao,
  id_tabela_pcp                bigint,
  data_hora_inicio             timestamp(0)  not null,
  data_hora_final              timestamp(0),
  id_categoria_parada_motivo   bigint        references kevra_pcp.categoria_parada_motivo,
  origem_parada                smallint      not null,
  estacao_trabalho             varchar(60)   not null,
  operador                     varchar(128)
);
comment on table  kevra_pcp.controle_parada_producao is 'Paradas de produção de uma estação.';
comment on column kevra_pcp.controle_parada_producao.origem_parada is '0 estação de entrada da produção; 1 estação de saída da produção.';
comment on column kevra_pcp.controle_parada_producao.data_hora_final is 'Fim da parada; nula enquanto aberta.';
comment on column kevra_pcp.controle_parada_producao.operador is 'Usuário do banco em maiúsculas.';
-- the open stop of a station is looked up at every start
create index controle_parada_producao_estacao_ix on kevra_pcp.controle_parada_producao (estacao_trabalho, data_hora_final);
-- a station has one open stop at most, however many instances of the program
-- fall idle together: the second insert waits for the first and finds it
create unique index controle_parada_producao_aberta_uk on kevra_pcp.controle_parada_producao (estacao_trabalho)
  where data_hora_final is null;

create table kevra_pcp.pacote_grf (
  id_pacote_grf  bigint        primary key,
  descricao      varchar(100)  not null
);
comment on table kevra_pcp.pacote_grf is 'Pacotes de arquivos gráficos (GRF) de impressora.';

create table kevra_pcp.arquivos_grf (
  id_arquivos_grf  bigint        primary key,
  id_pacote_grf    bigint        not null references kevra_pcp.pacote_grf on delete cascade,
  nome_arquivo     varchar(100)  not null,
  arquivo          text
);
comment on table  kevra_pcp.arquivos_grf is 'Arquivos gráficos de um pacote.';
comment on column kevra_pcp.arquivos_grf.arquivo is 'Conteúdo do arquivo, enviado à impressora sem alteração.';
create index arquivos_grf_pacote_ix on kevra_pcp.arquivos_grf (id_pacote_grf);

create table kevra_pcp.arquivos_grf_impressao (
  id_arquivos_grf_impressao  bigint        primary key,
  id_arquivos_grf            bigint        not null,
  nome_arquivo               varchar(100),
  descricao_pacote           varchar(100),
  porta_impressao            varchar(100),
  estacao_trabalho           varchar(60),
  usuario_impressao          varchar(128),
  data_impressao             timestamp(0)  not null
);
comment on table  kevra_pcp.arquivos_grf_impressao is 'Log de envio de arquivos gráficos às impressoras.';
comment on column kevra_pcp.arquivos_grf_impressao.usuario_impressao is 'Usuário do banco em maiúsculas.';
