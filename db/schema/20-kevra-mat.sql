-- KEVRA_MAT: materials and warehouses.

create table kevra_mat.almoxarifado (
  codigo_almoxarifado  bigint        primary key,
  codigo_empresa       bigint        not null references kevra_fis.empresa,
  nome                 varchar(60)   not null,
  devolucao            smallint      not null default 0,
  ativo                smallint      not null default 1
);
comment on table  kevra_mat.almoxarifado is 'Almoxarifados (depósitos de estoque).';
comment on column kevra_mat.almoxarifado.devolucao is '1: almoxarifado de devolução (controle de qualidade); 0: comum.';

create table kevra_mat.endereco_almoxarifado (
  id_endereco_almoxarifado  bigint        primary key,
  codigo_almoxarifado       bigint        not null references kevra_mat.almoxarifado,
  descricao                 varchar(60)   not null,
  busca                     varchar(30)
);
comment on table  kevra_mat.endereco_almoxarifado is 'Endereços (posições) de armazenagem de um almoxarifado.';
comment on column kevra_mat.endereco_almoxarifado.busca is 'Chave de busca e de ordenação do endereço.';

create table kevra_mat.camara (
  id_camara      bigint        primary key,
  numero_camara  integer       not null,
  descricao      varchar(60)   not null,
  codigo_empresa bigint
);
comment on table kevra_mat.camara is 'Câmaras frias.';

create table kevra_mat.material (
  codigo_material      bigint        primary key,
  descricao            varchar(100)  not null,
  codigo_almoxarifado  bigint        references kevra_mat.almoxarifado,
  id_layout_exp        bigint,
  ativo                smallint      not null default 1
);
comment on table  kevra_mat.material is 'Materiais (cada produto aponta para o seu material).';
comment on column kevra_mat.material.id_layout_exp is 'Layout de etiqueta próprio do material (KEVRA_VEN.LAYOUT_EXP).';

create table kevra_mat.tipo_movimentacao (
  codigo_tipo_movimentacao  bigint        primary key,
  descricao                 varchar(60)   not null,
  operacao                  varchar(1),
  especie_relacionada       varchar(10)
);
comment on table  kevra_mat.tipo_movimentacao is 'Tipos de movimentação de estoque.';
comment on column kevra_mat.tipo_movimentacao.operacao is '"E" entrada, "S" saída.';
comment on column kevra_mat.tipo_movimentacao.especie_relacionada is 'Espécie de movimento gravada nas caixas movimentadas por este tipo (ex.: "PRD", "DEV").';

create table kevra_mat.parametro_materiais (
  codigo_empresa            bigint        primary key references kevra_fis.empresa,
  almoxarifado_padrao       bigint,
  utiliza_enderecamento     smallint      not null default 0
);
comment on table kevra_mat.parametro_materiais is 'Parâmetros de materiais por empresa (lidos pela geração de etiquetas).';
