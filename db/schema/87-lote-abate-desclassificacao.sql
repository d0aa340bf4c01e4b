-- Slaughter lots disqualified for a destination market as a whole (an inspection finding
-- on the lot, a certificate that does not cover it): every carcass of the lot is refused
-- for that market, whatever the carcass's own anomalies.
create table kevra_pec.lote_abate_desclassificacao (
  id_lote_abate_desclassificacao  bigint        primary key,
  id_lote_abate                   bigint        not null references kevra_pec.lote_abate,
  id_destino_abate                bigint        not null references kevra_pec.destino_abate,
  motivo                          varchar(200),
  data_desclassificacao           timestamp(0)  not null default localtimestamp(0),
  usuario                         varchar(128)  not null default upper(session_user::text),
  unique (id_lote_abate, id_destino_abate)
);
comment on table kevra_pec.lote_abate_desclassificacao is
  'Lotes de abate desclassificados para um mercado de destino: nenhuma carcaça do lote serve a esse mercado.';
comment on column kevra_pec.lote_abate_desclassificacao.motivo is 'Por que o lote foi desclassificado (texto livre).';
create sequence kevra_pec.sq_lote_abate_desclassificacao;
