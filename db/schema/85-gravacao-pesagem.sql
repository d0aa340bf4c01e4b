-- What recording a weighing at the deboning station needs besides the ERP's own tables:
-- the automatic quartering rule, the record of carcass parts taken into deboning
-- (capote), the replication queue that replication mode keeps changes out of, the
-- movement type of boxes consumed by deboning, and one number per weighing of an order.

-- Products whose carcass sides are quartered automatically when weighed at the station
-- without a live quartering box (pkg_regra_quarteio_automatico.produto_quarteio_automatico).
create sequence kevra_pcp.sq_regra_quarteio_automatico;
create table kevra_pcp.regra_quarteio_automatico (
  id_regra_quarteio_automatico  bigint        primary key default nextval('kevra_pcp.sq_regra_quarteio_automatico'),
  sequencial_produto            bigint        not null unique references kevra_ven.produto,
  ativo                         smallint      not null default 1 check (ativo in (0, 1)),
  data_criacao                  timestamp(0)  not null default localtimestamp(0),
  usuario_criacao               varchar(128)  not null default upper(session_user)
);
comment on table  kevra_pcp.regra_quarteio_automatico is
  'Produtos de quarteio automático: pesado na entrada da desossa sem caixa de quarteio viva, o produto gera um quarteio (KEVRA_PCP.QUARTEIO) e uma caixa etiquetada nova, consumida pela própria pesagem. Só vale com KEVRA.CONFIG_KEVRA.GERAR_ESTOQUE_ABATE = "X".';
comment on column kevra_pcp.regra_quarteio_automatico.ativo is '1: regra em vigor; 0: suspensa (o produto é pesado sem quarteio).';

-- One row per carcass part (registry, side, part) that entered deboning, with the
-- weighing that took it in: how slaughter knows which parts of each carcass were
-- deboned. Written by pkg_pesagem_desossa.inserir_registro_capote; goes with its weighing.
create sequence kevra_pec.sq_registro_capote;
create table kevra_pec.registro_capote (
  id_registro_capote  bigint        primary key default nextval('kevra_pec.sq_registro_capote'),
  id_pesagem_desossa  bigint        not null unique references kevra_pec.pesagem_desossa on delete cascade,
  id_registro_abate   bigint        not null,
  banda               smallint,
  tipo_peca           smallint,
  id_ordem_producao   bigint        not null,
  sequencial_produto  bigint        not null,
  peso                numeric       not null,
  data                timestamp(0)  not null default localtimestamp(0),
  usuario             varchar(128)  not null default upper(session_user)
);
comment on table  kevra_pec.registro_capote is
  'Registro de capote: cada parte de carcaça (registro de abate, banda, peça) que entrou na desossa e a pesagem que a recebeu. Excluído com a pesagem (estorno).';
comment on column kevra_pec.registro_capote.banda is 'Lado da carcaça: 1 banda A, 2 banda B; nulo quando a pesagem não o informou.';
comment on column kevra_pec.registro_capote.tipo_peca is 'Parte da carcaça (1 a 3), a do produto pesado.';
comment on column kevra_pec.registro_capote.peso is 'Peso líquido da pesagem, em kg.';
-- the parts of one carcass
create index registro_capote_registro_ix on kevra_pec.registro_capote (id_registro_abate, banda, tipo_peca);

-- Row changes the ERP's replication sends to the other sites. Changes made in
-- replication mode (pkg_rpl.enable_replication_mode) are not queued.
create sequence kevra.sq_replicacao_pendente;
create table kevra.replicacao_pendente (
  id_replicacao_pendente  bigint        primary key default nextval('kevra.sq_replicacao_pendente'),
  esquema                 varchar(30)   not null,
  tabela                  varchar(30)   not null,
  chave                   bigint        not null,
  operacao                varchar(1)    not null check (operacao in ('I', 'U', 'D')),
  data                    timestamp(0)  not null default localtimestamp(0),
  usuario                 varchar(128)  not null default upper(session_user)
);
comment on table  kevra.replicacao_pendente is
  'Fila de replicação: linhas alteradas a enviar às outras unidades. Alterações feitas em modo de replicação (PKG_RPL) não entram.';
comment on column kevra.replicacao_pendente.chave is 'Chave (ID_<TABELA>) da linha alterada.';
comment on column kevra.replicacao_pendente.operacao is '"I" inclusão, "U" alteração, "D" exclusão.';
create index replicacao_pendente_linha_ix on kevra.replicacao_pendente (esquema, tabela, chave);

-- The stock exit of a box consumed by a weighing at the deboning station.
alter table kevra_pcp.parametros
  add column tipo_mov_saida_desossa bigint references kevra_mat.tipo_movimentacao;
comment on column kevra_pcp.parametros.tipo_mov_saida_desossa is
  'Tipo de movimentação (saída, KEVRA_MAT.TIPO_MOVIMENTACAO) com que a caixa consumida por uma pesagem da desossa sai do estoque; a espécie é a relacionada ao tipo ("PRD" quando nulo).';

-- A weighing's number is unique within its order: stations take it under the order's
-- lock (kevra_pec.principal_grava), and this index refuses any other writer's repeat.
drop index kevra_pec.pesagem_desossa_ordem_ix;
create unique index pesagem_desossa_ordem_ix on kevra_pec.pesagem_desossa (id_ordem_producao, numero);
