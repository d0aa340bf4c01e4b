-- Demo label layouts (Zebra ZPL, 203 dpi, label 100 x 75 mm = 799 x 600 dots).

-- 1: record layout printed by the station on the line DESOSSA BOVINOS (parameter
--    :ID_ORDEM_PRODUCAO). Constant fields carry the ZPL; variable fields name columns.
insert into kevra_ven.layout_exp (id_layout_exp, descricao, prefixo, extensao, tipo, ativo, novo_layout, sql) values
(1, 'ETIQUETA ENTRADA DESOSSA - ORDEM', 'ETQ', 'ZPL', 'E', 1, 0,
$sql$select op.id_ordem_producao as "ID_ORDEM_PRODUCAO",
       t.id_tabela_pcp        as "ID_TABELA_PCP",
       t.descricao            as "DESCRICAO_OP",
       p.codigo_produto       as "CODIGO_PRODUTO",
       p.descricao            as "DESCRICAO_PRODUTO",
       op.data                as "DATA",
       e.razao_social         as "EMPRESA",
       e.sif                  as "SIF"
  from kevra_pcp.ordem_producao op
  join kevra_pcp.tabela_pcp t on t.id_tabela_pcp = op.id_tabela_pcp
  join kevra_fis.empresa e on e.codigo_empresa = op.codigo_empresa
  left join kevra_ven.produto p on p.sequencial_produto = op.sequencial_produto
 where op.id_ordem_producao = :ID_ORDEM_PRODUCAO$sql$);

insert into kevra_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) values
(1, 1, 1, 0), (2, 1, 2, 0), (3, 1, 3, 0), (4, 1, 4, 0), (5, 1, 5, 0), (6, 1, 6, 0), (7, 1, 7, 0);

insert into kevra_ven.layout_exp_campo
  (id_layout_exp_campo, id_layout_exp, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho) values
( 1, 1, 1, 1, 'INICIO',     'C', '^XA^CI28^PW799^LL600', null, null),
( 2, 1, 2, 1, 'EMPRESA_1',  'C', '^FO30,30^A0N,36,36^FD', null, null),
( 3, 1, 2, 2, 'EMPRESA',    'V', 'EMPRESA', null, 40),
( 4, 1, 2, 3, 'EMPRESA_2',  'C', '^FS', null, null),
( 5, 1, 3, 1, 'OP_1',       'C', '^FO30,90^A0N,30,30^FDOP: ', null, null),
( 6, 1, 3, 2, 'OP',         'V', 'ID_TABELA_PCP', '999999990', 10),
( 7, 1, 3, 3, 'OP_2',       'C', ' - ', null, null),
( 8, 1, 3, 4, 'DESC_OP',    'V', 'DESCRICAO_OP', null, 40),
( 9, 1, 3, 5, 'OP_3',       'C', '^FS', null, null),
(10, 1, 4, 1, 'MP_1',       'C', '^FO30,140^A0N,30,30^FDMateria-prima: ', null, null),
(11, 1, 4, 2, 'MP_COD',     'V', 'CODIGO_PRODUTO', null, 8),
(12, 1, 4, 3, 'MP_DESC',    'V', 'DESCRICAO_PRODUTO', null, 30),
(13, 1, 4, 4, 'MP_2',       'C', '^FS', null, null),
(14, 1, 5, 1, 'DATA_1',     'C', '^FO30,190^A0N,30,30^FDData: ', null, null),
(15, 1, 5, 2, 'DATA',       'V', 'DATA', 'DD/MM/YYYY', 10),
(16, 1, 5, 3, 'SIF_1',      'C', '   SIF: ', null, null),
(17, 1, 5, 4, 'SIF',        'V', 'SIF', null, 6),
(18, 1, 5, 5, 'DATA_2',     'C', '^FS', null, null),
(19, 1, 6, 1, 'BARRA_1',    'C', '^FO30,250^BY3^BCN,120,Y,N,N^FD', null, null),
(20, 1, 6, 2, 'BARRA',      'V', 'ID_ORDEM_PRODUCAO', '0000000000', 10),
(21, 1, 6, 3, 'BARRA_2',    'C', '^FS', null, null),
(22, 1, 7, 1, 'FIM',        'C', '^XZ', null, null);

-- 2: template layout of a produced box (raw-material return labels print through the
--    material's layout). Placeholders <<COLUMN>> take the columns of the SQL.
insert into kevra_ven.layout_exp (id_layout_exp, descricao, prefixo, extensao, tipo, ativo, novo_layout, sql, layout_etiqueta) values
(2, 'ETIQUETA CAIXA PRODUCAO - ZPL', 'CX', 'ZPL', 'C', 1, 1,
$sql$select l.numero_caixa                                          as "NUMERO_CAIXA",
       p.codigo_produto                                        as "CODIGO_PRODUTO",
       p.descricao                                             as "DESCRICAO",
       to_char(l.peso, 'FM999990.000')                         as "PESO_LIQUIDO",
       to_char(l.peso + coalesce(l.tara_total, 0), 'FM999990.000') as "PESO_BRUTO",
       to_char(coalesce(l.tara_total, 0), 'FM999990.000')      as "TARA",
       to_char(l.quantidade, 'FM99990')                        as "QUANTIDADE",
       to_char(l.data_producao, 'DD/MM/YYYY')                  as "DATA_PRODUCAO",
       to_char(l.data_validade, 'DD/MM/YYYY')                  as "DATA_VALIDADE",
       coalesce(l.codigo_sif, e.sif)                           as "SIF",
       e.razao_social                                          as "EMPRESA"
  from kevra_pcp.lote_entrada l
  join kevra_ven.produto p on p.sequencial_produto = l.sequencial_produto
  join kevra_fis.empresa e on e.codigo_empresa = p.codigo_empresa
 where l.id_lote_entrada = :ID_LOTE_ENTRADA$sql$,
$zpl$^XA
^CI28
^PW799
^LL600
^LH0,0
^FO20,20^GB760,560,3^FS
^FO40,40^A0N,34,34^FD<<EMPRESA>>^FS
^FO40,80^A0N,24,24^FDSIF <<SIF>> - INSPECIONADO^FS
^FO20,115^GB760,0,2^FS
^FO40,135^A0N,44,44^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO40,200^A0N,28,28^FDProducao: <<DATA_PRODUCAO>>^FS
^FO420,200^A0N,28,28^FDValidade: <<DATA_VALIDADE>>^FS
^FO40,245^A0N,28,28^FDPecas: <<QUANTIDADE>>^FS
^FO40,290^A0N,28,28^FDPeso bruto: <<PESO_BRUTO>> kg^FS
^FO420,290^A0N,28,28^FDTara: <<TARA>> kg^FS
^FO40,335^A0N,56,56^FDPESO LIQUIDO: <<PESO_LIQUIDO>> kg^FS
^FO120,410^BY3^BCN,110,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ
$zpl$);

-- The GRF graphics packages the layouts need: 25-grf.sql.
