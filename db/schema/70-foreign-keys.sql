-- Foreign keys between schemas (declared after every table exists). Links that the
-- module writes in an order the ERP does not constrain (boxes, ledger rows, quartering,
-- logs) are deliberately left without a foreign key.

alter table kevra_mat.material
  add constraint material_layout_exp_fk foreign key (id_layout_exp) references kevra_ven.layout_exp;
alter table kevra_ven.ordem_venda
  add constraint ordem_venda_destino_fk foreign key (id_destino_abate) references kevra_pec.destino_abate;
alter table kevra_ven.recepcao_produto
  add constraint recepcao_produto_destino_fk foreign key (id_destino_abate) references kevra_pec.destino_abate;
alter table kevra_ven.layout_exp_grf
  add constraint layout_exp_grf_pacote_fk foreign key (id_pacote_grf) references kevra_pcp.pacote_grf;
alter table kevra_pec.destino_abate
  add constraint destino_abate_layout_fk foreign key (layout_etiqueta) references kevra_ven.layout_exp;
alter table kevra_pcp.parametros
  add constraint parametros_tipo_mov_quarteio_fk foreign key (tipo_mov_quarteio_entrada) references kevra_mat.tipo_movimentacao;

-- a weighing belongs to an order and weighs a product
alter table kevra_pec.pesagem_desossa
  add constraint pesagem_desossa_ordem_fk foreign key (id_ordem_producao) references kevra_pcp.ordem_producao;
alter table kevra_pec.pesagem_desossa
  add constraint pesagem_desossa_produto_fk foreign key (sequencial_produto) references kevra_ven.produto;
-- boxes consumed by a weighing go with it
alter table kevra_pec.pesagem_desossa_saida_auto
  add constraint pesagem_desossa_saida_auto_pesagem_fk foreign key (id_pesagem_desossa)
      references kevra_pec.pesagem_desossa on delete cascade;
alter table kevra_pec.entrada_desossa_retorno
  add constraint entrada_desossa_retorno_ordem_fk foreign key (id_ordem_producao) references kevra_pcp.ordem_producao;

-- stops and order assignment to stations
alter table kevra_pcp.controle_parada_producao
  add constraint controle_parada_producao_tabela_fk foreign key (id_tabela_pcp) references kevra_pcp.tabela_pcp;

create table kevra_pcp.ordem_producao_terminal (
  id_ordem_producao     bigint  not null references kevra_pcp.ordem_producao on delete cascade,
  id_parametro_balanca  bigint  not null references kevra_pcp.parametro_balanca on delete cascade,
  primary key (id_ordem_producao, id_parametro_balanca)
);
comment on table kevra_pcp.ordem_producao_terminal is 'Estações que podem trabalhar uma ordem (com CONTROLA_PRODUCAO_TERMINAL 1).';
-- orders of a station
create index ordem_producao_terminal_estacao_ix on kevra_pcp.ordem_producao_terminal (id_parametro_balanca);
