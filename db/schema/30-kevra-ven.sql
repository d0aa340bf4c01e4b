-- KEVRA_VEN: products, sales, receipts, stock ledger, label layouts.
-- Weights and tares are kilograms held as numeric without a fixed scale (the ERP keeps
-- them as floating-point numbers); counts of pieces and boxes are numeric(14,3).

create table kevra_ven.linha (
  sequencial_linha  bigint        primary key,
  descricao         varchar(60)   not null,
  origem            varchar(1)
);
comment on table  kevra_ven.linha is 'Linhas de produto.';
comment on column kevra_ven.linha.origem is '"T": linha de produtos de tendal (trilho de carcaças); outros valores: demais linhas.';

create table kevra_ven.embalagem (
  id_embalagem  bigint        primary key,
  descricao     varchar(60)   not null,
  peso          numeric
);
comment on table  kevra_ven.embalagem is 'Embalagens (caixas) e seu peso.';
comment on column kevra_ven.embalagem.peso is 'Peso da embalagem em kg (tara da caixa).';

create table kevra_ven.produto (
  sequencial_produto             bigint        primary key,
  codigo_produto                 varchar(20)   not null,
  descricao                      varchar(120)  not null,
  descricao_ministerio           varchar(200),
  codigo_empresa                 bigint        references kevra_fis.empresa,
  codigo_material                bigint        references kevra_mat.material,
  codigo_unidade_medida          varchar(6)    not null default 'KG',
  id_grupo                       bigint,
  id_ficha_tecnica               bigint,
  id_embalagem                   bigint        references kevra_ven.embalagem,
  sequencial_linha               bigint        references kevra_ven.linha,
  peso_bruto                     numeric,
  quantidade_embalagem           numeric(14,3),
  embalagem_coletiva             numeric,
  embalagem_individual           numeric,
  forma_movimentacao             varchar(1),
  movimentacao_producao          varchar(1),
  apuracao_quantidade_expedida   varchar(1),
  tipo_classificacao             varchar(5),
  tipo_peca                      smallint,
  sexo                           varchar(1),
  registro_rotulo                varchar(40),
  romaneio_composicao            smallint      not null default 0,
  tara_carretilha                numeric,
  tara_gancheira                 numeric,
  tara_vara                      numeric,
  tara_balancim                  numeric,
  utiliza_gancheira              smallint      not null default 0,
  utiliza_recipiente_industrial  smallint      not null default 0,
  dias_validade                  integer,
  imprimir_etiqueta_producao     smallint      not null default 0,
  ativo                          smallint      not null default 1
);
comment on table  kevra_ven.produto is 'Produtos. Chave SEQUENCIAL_PRODUTO; CODIGO_PRODUTO é o código visível (texto de dígitos).';
comment on column kevra_ven.produto.peso_bruto is 'Peso médio de referência de uma peça, em kg (base dos limites de peso da pesagem).';
comment on column kevra_ven.produto.embalagem_coletiva is 'Peso da embalagem coletiva (caixa), em kg.';
comment on column kevra_ven.produto.embalagem_individual is 'Peso da embalagem individual de cada peça, em kg.';
comment on column kevra_ven.produto.forma_movimentacao is 'Forma de movimentação: "L" por lote (etiqueta de lote agrupado), "S" sem controle por etiqueta; outros/nulo: por caixa.';
comment on column kevra_ven.produto.movimentacao_producao is 'Forma de movimentação na produção (ex.: "M" manual).';
comment on column kevra_ven.produto.tipo_classificacao is 'Classificação do produto (ex.: "CCO" carne com osso).';
comment on column kevra_ven.produto.tipo_peca is 'Parte da carcaça: 1 a 3 (9 lido como 2 na regra de rendimento).';
comment on column kevra_ven.produto.sexo is '"M" macho, "F" fêmea.';
comment on column kevra_ven.produto.romaneio_composicao is '1: composição de romaneio (embalagem); 0: composição de produto.';
comment on column kevra_ven.produto.tara_carretilha is 'Tara da carretilha (roldana do trilho), em kg.';
comment on column kevra_ven.produto.tara_gancheira is 'Tara da gancheira (porta-ganchos), em kg.';
comment on column kevra_ven.produto.tara_vara is 'Tara de uma vara, em kg.';
comment on column kevra_ven.produto.tara_balancim is 'Tara do balancim, em kg.';
comment on column kevra_ven.produto.utiliza_gancheira is '1: o produto é pesado em gancheira; 0: não.';
comment on column kevra_ven.produto.utiliza_recipiente_industrial is '1: o produto é pesado em recipiente industrial (tara do recipiente e varas); 0: não.';
comment on column kevra_ven.produto.imprimir_etiqueta_producao is '1: o retorno de matéria-prima deste produto recebe etiqueta; 0: não.';
-- products are looked up by their visible code all over the station
create index produto_codigo_ix on kevra_ven.produto (codigo_produto);
-- joins from product to material (family raw materials, label layout of the material)
create index produto_material_ix on kevra_ven.produto (codigo_material);

create table kevra_ven.produto_pcp (
  sequencial_produto   bigint        primary key references kevra_ven.produto,
  id_linha_producao    bigint,
  rendimento_padrao    numeric
);
comment on table kevra_ven.produto_pcp is 'Dados de produção de um produto.';

create table kevra_ven.composicao (
  sequencial_produto        bigint        not null references kevra_ven.produto,
  sequencial_produto_filho  bigint        not null references kevra_ven.produto,
  quantidade                numeric(14,3),
  primary key (sequencial_produto, sequencial_produto_filho)
);
comment on table kevra_ven.composicao is 'Produtos compostos: os filhos de cada produto.';

create table kevra_ven.composicao_rastreabilidade (
  sequencial_produto        bigint        not null references kevra_ven.produto,
  sequencial_produto_filho  bigint        not null references kevra_ven.produto,
  primary key (sequencial_produto, sequencial_produto_filho)
);
comment on table kevra_ven.composicao_rastreabilidade is 'Composição usada na rastreabilidade de produtos compostos.';

create table kevra_ven.ordem_venda (
  id_ordem_venda    bigint        primary key,
  codigo_empresa    bigint        references kevra_fis.empresa,
  data_emissao      timestamp(0),
  cliente           varchar(100),
  id_destino_abate  bigint
);
comment on table  kevra_ven.ordem_venda is 'Ordens de venda.';
comment on column kevra_ven.ordem_venda.id_destino_abate is 'Mercado de destino exigido pela ordem (KEVRA_PEC.DESTINO_ABATE).';

create table kevra_ven.parametros (
  codigo_empresa          bigint        primary key references kevra_fis.empresa,
  almoxarifado_devolucao  bigint        references kevra_mat.almoxarifado
);
comment on table  kevra_ven.parametros is 'Parâmetros de vendas por empresa.';
comment on column kevra_ven.parametros.almoxarifado_devolucao is 'Almoxarifado de devolução: caixas nele não entram na produção.';

create table kevra_ven.recepcao_produto (
  id_recepcao_produto     bigint        primary key,
  codigo_empresa          bigint        not null references kevra_fis.empresa,
  data_recepcao           timestamp(0)  not null,
  tipo_recepcao           varchar(1),
  certificado_sanitario   varchar(30),
  tipo_certificado        varchar(10),
  id_destino_abate        bigint
);
comment on table  kevra_ven.recepcao_produto is 'Recepções físicas de matéria-prima.';
comment on column kevra_ven.recepcao_produto.tipo_recepcao is 'Tipo de recepção: "R", "E" e "C" carcaças recebidas rastreadas; "X" exportação (reserva de pedido); outros tipos existem.';

create table kevra_ven.item_recepcao_produto (
  id_item_recepcao_produto       bigint        primary key,
  id_recepcao_produto            bigint        not null references kevra_ven.recepcao_produto,
  sequencial_produto             bigint        not null references kevra_ven.produto,
  sequencial_produto_origem      bigint,
  numero_caixa                   varchar(40),
  numero_lote                    varchar(30),
  peso                           numeric,
  peso_bruto                     numeric,
  tara_caixa                     numeric,
  tara_embalagem                 numeric,
  tara_total                     numeric,
  quantidade                     numeric(14,3),
  quantidade_gancheira           numeric(14,3),
  id_gancheira                   bigint,
  id_pallet                      bigint,
  banda                          smallint,
  data_abate                     timestamp(0),
  data_producao                  timestamp(0),
  data_validade                  timestamp(0),
  sif                            varchar(10),
  codigo_almoxarifado            bigint,
  forma_entrada                  varchar(1),
  id_destino_recepcao_produto    bigint,
  id_recepcao_item_rastreado     bigint,
  id_ordem_transferencia_item    bigint,
  id_idioma                      bigint,
  numero_nota_entrada            varchar(20),
  etiqueta_fornecedor            varchar(100),
  sequencia_rastreabilidade      bigint,
  nome_terminal                  varchar(60),
  usuario                        varchar(128),
  id_registro_abate              bigint,
  id_historico_abertura_camara   bigint,
  id_idade                       bigint,
  meses_inicio                   integer,
  meses_fim                      integer,
  resultado_classificacao        varchar(5),
  valor_ph                       numeric(6,2)
);
comment on table  kevra_ven.item_recepcao_produto is 'Cada caixa ou peça recebida; a estação grava linhas para matéria-prima que entra na produção.';
comment on column kevra_ven.item_recepcao_produto.sequencial_produto_origem is 'Produto composto de origem (preenchido: a caixa veio da recepção de um composto).';
comment on column kevra_ven.item_recepcao_produto.banda is 'Lado da carcaça: 1 banda A, 2 banda B.';
comment on column kevra_ven.item_recepcao_produto.forma_entrada is 'Como o peso foi obtido: "B" balança, "M" manual, "L" leitor de etiqueta, "A" leitor com balança; nulo lido como "B".';
comment on column kevra_ven.item_recepcao_produto.resultado_classificacao is '"EX" exportável, "NE" não exportável.';
comment on column kevra_ven.item_recepcao_produto.usuario is 'Usuário do banco em maiúsculas.';
-- received items of one reception (grouped-lot reading, reception checks)
create index item_recepcao_produto_recepcao_ix on kevra_ven.item_recepcao_produto (id_recepcao_produto);
-- box labels are read by number
create index item_recepcao_produto_caixa_ix on kevra_ven.item_recepcao_produto (numero_caixa);
-- traceability of received carcasses
create index item_recepcao_produto_rastreado_ix on kevra_ven.item_recepcao_produto (id_recepcao_item_rastreado);

create table kevra_ven.item_recepcao_material (
  id_item_recepcao_material  bigint        primary key,
  id_recepcao_produto        bigint        not null references kevra_ven.recepcao_produto,
  codigo_material            bigint        not null references kevra_mat.material,
  quantidade                 numeric(14,3)
);
comment on table kevra_ven.item_recepcao_material is 'Materiais recebidos numa recepção.';
-- the confirmation looks the product up among the materials of the order's receptions
create index item_recepcao_material_recepcao_ix on kevra_ven.item_recepcao_material (id_recepcao_produto);

create table kevra_ven.item_pedido_lote (
  id_item_pedido_lote       bigint        primary key,
  sequencial_item_pedido    bigint,
  id_lote_entrada           bigint,
  id_item_recepcao_produto  bigint,
  peso                      numeric
);
comment on table kevra_ven.item_pedido_lote is 'Caixas reservadas para um item de pedido de venda (excluídas no estorno).';
-- reservations are looked up by box and by received item
create index item_pedido_lote_lote_ix on kevra_ven.item_pedido_lote (id_lote_entrada);
create index item_pedido_lote_recepcao_ix on kevra_ven.item_pedido_lote (id_item_recepcao_produto);

create table kevra_ven.conta_corrente_produto (
  sequencial_conta_corrente  bigint        primary key,
  sequencial_produto         bigint        not null references kevra_ven.produto,
  codigo_almoxarifado        bigint,
  id_endereco_almoxarifado   bigint,
  codigo_tipo_movimentacao   bigint,
  especie                    varchar(10),
  operacao                   varchar(1)    not null,
  origem                     varchar(10),
  documento                  varchar(40),
  historico                  varchar(250),
  data_digitacao             timestamp(0),
  data_saldo                 timestamp(0),
  quantidade                 numeric,
  quantidade2                numeric(14,3),
  quebra                     numeric,
  valor_unitario             numeric,
  valor_total                numeric,
  codigo_objeto_custo        bigint,
  id_lote_entrada            bigint,
  sequencial_lote            bigint,
  id_lote_validade           bigint,
  id_pesagem_desossa         bigint,
  id_pesagem_produto         bigint,
  id_quarteio                bigint,
  id_carcaca_pesagem         bigint,
  banda_carcaca              smallint,
  id_abate_sanitario         bigint,
  id_item_pedido_lote        bigint,
  id_tabela_pcp              bigint,
  nome_terminal              varchar(60),
  usuario                    varchar(128)
);
comment on table  kevra_ven.conta_corrente_produto is 'Conta corrente (razão) de estoque de produtos; chave da sequência SQ_CONTA_CORRENTE_PRODUTO.';
comment on column kevra_ven.conta_corrente_produto.operacao is '"E" entrada, "S" saída.';
comment on column kevra_ven.conta_corrente_produto.id_pesagem_desossa is 'Pesagem da entrada da produção que gerou o lançamento.';
comment on column kevra_ven.conta_corrente_produto.usuario is 'Usuário do banco em maiúsculas.';
-- reversal deletes the ledger rows of a weighing
create index conta_corrente_produto_pesagem_ix on kevra_ven.conta_corrente_produto (id_pesagem_desossa);
-- ledger rows of a box (box split copies the newest entry)
create index conta_corrente_produto_lote_ix on kevra_ven.conta_corrente_produto (id_lote_entrada);
-- stock balance by product and date
create index conta_corrente_produto_produto_ix on kevra_ven.conta_corrente_produto (sequencial_produto, data_saldo);

create table kevra_ven.layout_exp (
  id_layout_exp           bigint        primary key,
  descricao               varchar(100)  not null,
  prefixo                 varchar(20),
  extensao                varchar(10),
  tipo                    varchar(1),
  id_idioma               bigint,
  sql                     text,
  ativo                   smallint      not null default 1,
  novo_layout             smallint,
  layout_etiqueta         text,
  layout_etiqueta_300dpi  text,
  layout_etiqueta_600dpi  text,
  data_utilizacao         timestamp(0)
);
comment on table  kevra_ven.layout_exp is 'Layouts de etiqueta.';
comment on column kevra_ven.layout_exp.sql is 'Comando SELECT do layout, com parâmetros nomeados (:NOME), que devolve os dados da etiqueta.';
comment on column kevra_ven.layout_exp.ativo is '0: layout inativo; qualquer outro valor: ativo.';
comment on column kevra_ven.layout_exp.novo_layout is '1: layout modelo (texto ZPL completo com marcadores <<COLUNA>> e <<UNICODE COLUNA>>); nulo ou outro: layout por registros (LAYOUT_EXP_REGISTRO/CAMPO).';
comment on column kevra_ven.layout_exp.layout_etiqueta is 'Texto modelo para impressoras de 203 dpi.';
comment on column kevra_ven.layout_exp.layout_etiqueta_300dpi is 'Texto modelo para impressoras de 300 dpi.';
comment on column kevra_ven.layout_exp.layout_etiqueta_600dpi is 'Texto modelo para impressoras de 600 dpi.';
comment on column kevra_ven.layout_exp.data_utilizacao is 'Última utilização do layout (gravada após cada impressão).';

create table kevra_ven.layout_exp_registro (
  id_layout_exp_registro  bigint        primary key,
  id_layout_exp           bigint        not null references kevra_ven.layout_exp on delete cascade,
  ordem                   integer       not null,
  fixo                    smallint      not null default 0
);
comment on table  kevra_ven.layout_exp_registro is 'Registros (linhas de saída) de um layout por registros.';
comment on column kevra_ven.layout_exp_registro.ordem is 'Ordem do registro; agrupa os seus campos numa linha de saída.';
comment on column kevra_ven.layout_exp_registro.fixo is '1: registro de largura fixa (cada campo completado até TAMANHO); outro: registro livre.';
-- the engine reads the records of one layout
create index layout_exp_registro_layout_ix on kevra_ven.layout_exp_registro (id_layout_exp, ordem);

create table kevra_ven.layout_exp_campo (
  id_layout_exp_campo     bigint        primary key,
  id_layout_exp           bigint        not null references kevra_ven.layout_exp on delete cascade,
  id_layout_exp_registro  bigint        not null references kevra_ven.layout_exp_registro on delete cascade,
  nome                    varchar(60),
  descricao               varchar(100),
  tipo                    varchar(1)    not null default 'C',
  conteudo                varchar(4000),
  tamanho                 integer,
  ordem                   integer       not null,
  formato                 varchar(60),
  elimina_espaco_vazio    smallint      not null default 0,
  ativo                   smallint      not null default 1
);
comment on table  kevra_ven.layout_exp_campo is 'Campos de um registro de layout.';
comment on column kevra_ven.layout_exp_campo.tipo is '"V" variável (CONTEUDO é uma coluna do SQL do layout); "U" variável cuja coluna traz texto UTF-16 em hexadecimal; qualquer outro valor: constante impressa como está.';
comment on column kevra_ven.layout_exp_campo.conteudo is 'Texto constante, ou o nome exato (maiúsculas) da coluna do SQL do layout.';
comment on column kevra_ven.layout_exp_campo.formato is 'Máscara de formato (segundo argumento do TO_CHAR) para números e datas.';
comment on column kevra_ven.layout_exp_campo.tamanho is 'Largura do campo num registro de largura fixa.';
comment on column kevra_ven.layout_exp_campo.elimina_espaco_vazio is '1: o valor é aparado em vez de completado com espaços; 0: não.';
-- fields of a record, in order
create index layout_exp_campo_registro_ix on kevra_ven.layout_exp_campo (id_layout_exp_registro, ordem);
create index layout_exp_campo_layout_ix on kevra_ven.layout_exp_campo (id_layout_exp);

create table kevra_ven.layout_exp_grf (
  id_layout_exp  bigint  not null references kevra_ven.layout_exp on delete cascade,
  id_pacote_grf  bigint  not null,
  primary key (id_layout_exp, id_pacote_grf)
);
comment on table kevra_ven.layout_exp_grf is 'Pacotes de gráficos (GRF) de que um layout de etiqueta precisa.';
