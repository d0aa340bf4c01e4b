-- Demo label layouts: Zebra ZPL labels of 100 x 75 mm, in Windows-1252 (^CI27), the code page
-- the station's writers send by default. The layout SQL is written as the ERP writes it: column
-- aliases unquoted (the server folds them to lower case; fields and placeholders name them in upper
-- case) and numbers formatted with Oracle's TO_CHAR(valor, máscara, 'NLS_NUMERIC_CHARACTERS='',.''').

-- 1: record layout of the line DESOSSA BOVINOS (ID_LAYOUT_ETQ_ENTRADA_DESOSSA), printed by the
--    station after each weighing with :ID_ORDEM_PRODUCAO: the order's last weighing, its product,
--    lot, dates, weights and box (a weighing without a box carries its own number). The weights are
--    fixed-width records, so the numbers line up.
insert into kevra_ven.layout_exp (id_layout_exp, descricao, prefixo, extensao, tipo, ativo, novo_layout, sql) values
(1, 'ETIQUETA ENTRADA DESOSSA - ORDEM', 'ETQ', 'ZPL', 'E', 1, 0,
$sql$select e.razao_social                      as empresa,
       e.sif                               as sif,
       p.codigo_produto,
       p.descricao                         as produto,
       pd.data_movimento                   as data_producao,
       pd.data_movimento + p.dias_validade * interval '1 day' as data_validade,
       pl.numero_lote                      as lote,
       pl.descricao                        as descricao_lote,
       op.id_tabela_pcp,
       pd.peso + t.tara                    as peso_bruto,
       t.tara,
       pd.peso                             as peso_liquido,
       coalesce(le.numero_caixa, to_char(pd.id_pesagem_desossa, 'FM00000000000')) as numero_caixa
  from kevra_pec.pesagem_desossa pd
  join kevra_pcp.ordem_producao op on op.id_ordem_producao = pd.id_ordem_producao
  join kevra_fis.empresa e on e.codigo_empresa = op.codigo_empresa
  join kevra_ven.produto p on p.sequencial_produto = pd.sequencial_produto
  left join kevra_pcp.parametro_lote pl on pl.id_parametro_lote = pd.id_parametro_lote
  left join kevra_pcp.lote_entrada le on le.id_lote_entrada = pd.id_lote_entrada
  cross join lateral (select coalesce(pd.tara_carretilha, 0) + coalesce(pd.tara_gancheira, 0)
                             + coalesce(pd.tara_balancim, 0) + coalesce(pd.tara_total_vara, 0)
                             + coalesce(pd.peso_recipiente, 0) as tara) t
 where pd.id_ordem_producao = :ID_ORDEM_PRODUCAO
 order by pd.id_pesagem_desossa desc
 fetch first 1 row only$sql$);
insert into kevra_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) values
(1, 1, 1, 0),
(2, 1, 2, 0),
(3, 1, 3, 0),
(4, 1, 4, 0),
(5, 1, 5, 0),
(6, 1, 6, 0),
(7, 1, 7, 0),
(8, 1, 8, 0),
(9, 1, 9, 0),
(10, 1, 10, 0),
(11, 1, 11, 0),
(12, 1, 12, 1),
(13, 1, 13, 1),
(14, 1, 14, 1),
(15, 1, 15, 0),
(16, 1, 16, 0);
insert into kevra_ven.layout_exp_campo
  (id_layout_exp_campo, id_layout_exp, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho) values
(1, 1, 1, 1, 'ZPL', 'C', '^XA^CI27^PW799^LL600^LH0,0', null, null),
(2, 1, 2, 1, 'ZPL', 'C', '^FO20,20^GB760,560,3^FS', null, null),
(3, 1, 3, 1, 'ZPL', 'C', '^FO40,35^A0N,30,30^FD', null, null),
(4, 1, 3, 2, 'EMPRESA', 'V', 'EMPRESA', null, null),
(5, 1, 3, 3, 'ZPL', 'C', '^FS', null, null),
(6, 1, 4, 1, 'ZPL', 'C', '^FO40,72^A0N,24,24^FDSIF ', null, null),
(7, 1, 4, 2, 'SIF', 'V', 'SIF', null, null),
(8, 1, 4, 3, 'ZPL', 'C', ' - INSPECIONADO^FS', null, null),
(9, 1, 5, 1, 'ZPL', 'C', '^FO20,105^GB760,0,2^FS', null, null),
(10, 1, 6, 1, 'ZPL', 'C', '^FO40,120^A0N,40,40^FD', null, null),
(11, 1, 6, 2, 'CODIGO_PRODUTO', 'V', 'CODIGO_PRODUTO', null, null),
(12, 1, 6, 3, 'ZPL', 'C', ' - ', null, null),
(13, 1, 6, 4, 'PRODUTO', 'V', 'PRODUTO', null, null),
(14, 1, 6, 5, 'ZPL', 'C', '^FS', null, null),
(15, 1, 7, 1, 'ZPL', 'C', '^FO40,175^A0N,26,26^FDProdução: ', null, null),
(16, 1, 7, 2, 'DATA_PRODUCAO', 'V', 'DATA_PRODUCAO', 'DD/MM/YYYY', null),
(17, 1, 7, 3, 'ZPL', 'C', '^FS', null, null),
(18, 1, 8, 1, 'ZPL', 'C', '^FO420,175^A0N,26,26^FDValidade: ', null, null),
(19, 1, 8, 2, 'DATA_VALIDADE', 'V', 'DATA_VALIDADE', 'DD/MM/YYYY', null),
(20, 1, 8, 3, 'ZPL', 'C', '^FS', null, null),
(21, 1, 9, 1, 'ZPL', 'C', '^FO640,30^XGR:BOVINO.GRF,1,1^FS^FO640,66^XGR:RESFRIADO.GRF,1,1^FS', null, null),
(22, 1, 10, 1, 'ZPL', 'C', '^FO40,215^A0N,26,26^FDLote: ', null, null),
(23, 1, 10, 2, 'LOTE', 'V', 'LOTE', 'FM00000', null),
(24, 1, 10, 3, 'ZPL', 'C', ' - ', null, null),
(25, 1, 10, 4, 'DESCRICAO_LOTE', 'V', 'DESCRICAO_LOTE', null, null),
(26, 1, 10, 5, 'ZPL', 'C', '^FS', null, null),
(27, 1, 11, 1, 'ZPL', 'C', '^FO420,215^A0N,26,26^FDOP: ', null, null),
(28, 1, 11, 2, 'ID_TABELA_PCP', 'V', 'ID_TABELA_PCP', 'FM999999990', null),
(29, 1, 11, 3, 'ZPL', 'C', '^FS', null, null),
(30, 1, 12, 1, 'ZPL', 'C', '^FO40,255^A0N,26,26^FD', null, 22),
(31, 1, 12, 2, 'ZPL', 'C', 'Peso bruto:', null, 12),
(32, 1, 12, 3, 'PESO_BRUTO', 'V', 'PESO_BRUTO', 'FM99990D000', 8),
(33, 1, 12, 4, 'ZPL', 'C', 'kg^FS', null, 5),
(34, 1, 13, 1, 'ZPL', 'C', '^FO420,255^A0N,26,26^FD', null, 23),
(35, 1, 13, 2, 'ZPL', 'C', 'Tara:', null, 6),
(36, 1, 13, 3, 'TARA', 'V', 'TARA', 'FM990D000', 6),
(37, 1, 13, 4, 'ZPL', 'C', 'kg^FS', null, 5),
(38, 1, 14, 1, 'ZPL', 'C', '^FO40,300^A0N,52,52^FD', null, 22),
(39, 1, 14, 2, 'ZPL', 'C', 'PESO LÍQUIDO:', null, 14),
(40, 1, 14, 3, 'PESO_LIQUIDO', 'V', 'PESO_LIQUIDO', 'FM99990D000', 8),
(41, 1, 14, 4, 'ZPL', 'C', 'kg^FS', null, 5),
(42, 1, 15, 1, 'ZPL', 'C', '^FO120,385^BY3^BCN,120,Y,N,N,A^FD', null, null),
(43, 1, 15, 2, 'NUMERO_CAIXA', 'V', 'NUMERO_CAIXA', null, null),
(44, 1, 15, 3, 'ZPL', 'C', '^FS', null, null),
(45, 1, 16, 1, 'ZPL', 'C', '^XZ', null, null);

-- 3: record layout of the domestic market destination (DESTINO_ABATE.LAYOUT_ETIQUETA), printed by the
--    station with :LOTE (slaughter sequence), :DATA_PRODUCAO, :DATA_ABATE and :DIA: the last weighing
--    of the connected user, with the slaughter lot, date and day.
insert into kevra_ven.layout_exp (id_layout_exp, descricao, prefixo, extensao, tipo, ativo, novo_layout, sql) values
(3, 'ETIQUETA DESTINO MERCADO INTERNO', 'ETQ', 'ZPL', 'E', 1, 0,
$sql$select e.razao_social                      as empresa,
       e.sif                               as sif,
       p.codigo_produto,
       p.descricao                         as produto,
       cast(:DATA_PRODUCAO as timestamp)   as data_producao,
       cast(:DATA_PRODUCAO as timestamp) + p.dias_validade * interval '1 day' as data_validade,
       cast(:LOTE as varchar)              as lote_abate,
       cast(:DIA as varchar)               as dia,
       cast(:DATA_ABATE as timestamp)      as data_abate,
       pd.peso + t.tara                    as peso_bruto,
       t.tara,
       pd.peso                             as peso_liquido,
       coalesce(le.numero_caixa, to_char(pd.id_pesagem_desossa, 'FM00000000000')) as numero_caixa
  from kevra_pec.pesagem_desossa pd
  join kevra_pcp.ordem_producao op on op.id_ordem_producao = pd.id_ordem_producao
  join kevra_fis.empresa e on e.codigo_empresa = op.codigo_empresa
  join kevra_ven.produto p on p.sequencial_produto = pd.sequencial_produto
  left join kevra_pcp.lote_entrada le on le.id_lote_entrada = pd.id_lote_entrada
  cross join lateral (select coalesce(pd.tara_carretilha, 0) + coalesce(pd.tara_gancheira, 0)
                             + coalesce(pd.tara_balancim, 0) + coalesce(pd.tara_total_vara, 0)
                             + coalesce(pd.peso_recipiente, 0) as tara) t
 where pd.usuario = upper(session_user)
 order by pd.id_pesagem_desossa desc
 fetch first 1 row only$sql$);
insert into kevra_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) values
(17, 3, 1, 0),
(18, 3, 2, 0),
(19, 3, 3, 0),
(20, 3, 4, 0),
(21, 3, 5, 0),
(22, 3, 6, 0),
(23, 3, 7, 0),
(24, 3, 8, 0),
(25, 3, 9, 0),
(26, 3, 10, 0),
(27, 3, 11, 1),
(28, 3, 12, 1),
(29, 3, 13, 1),
(30, 3, 14, 0),
(31, 3, 15, 0);
insert into kevra_ven.layout_exp_campo
  (id_layout_exp_campo, id_layout_exp, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho) values
(46, 3, 17, 1, 'ZPL', 'C', '^XA^CI27^PW799^LL600^LH0,0', null, null),
(47, 3, 18, 1, 'ZPL', 'C', '^FO20,20^GB760,560,3^FS', null, null),
(48, 3, 19, 1, 'ZPL', 'C', '^FO40,35^A0N,30,30^FD', null, null),
(49, 3, 19, 2, 'EMPRESA', 'V', 'EMPRESA', null, null),
(50, 3, 19, 3, 'ZPL', 'C', '^FS', null, null),
(51, 3, 20, 1, 'ZPL', 'C', '^FO40,72^A0N,24,24^FDSIF ', null, null),
(52, 3, 20, 2, 'SIF', 'V', 'SIF', null, null),
(53, 3, 20, 3, 'ZPL', 'C', ' - INSPECIONADO^FS', null, null),
(54, 3, 21, 1, 'ZPL', 'C', '^FO20,105^GB760,0,2^FS', null, null),
(55, 3, 22, 1, 'ZPL', 'C', '^FO40,120^A0N,40,40^FD', null, null),
(56, 3, 22, 2, 'CODIGO_PRODUTO', 'V', 'CODIGO_PRODUTO', null, null),
(57, 3, 22, 3, 'ZPL', 'C', ' - ', null, null),
(58, 3, 22, 4, 'PRODUTO', 'V', 'PRODUTO', null, null),
(59, 3, 22, 5, 'ZPL', 'C', '^FS', null, null),
(60, 3, 23, 1, 'ZPL', 'C', '^FO40,175^A0N,26,26^FDProdução: ', null, null),
(61, 3, 23, 2, 'DATA_PRODUCAO', 'V', 'DATA_PRODUCAO', 'DD/MM/YYYY', null),
(62, 3, 23, 3, 'ZPL', 'C', '^FS', null, null),
(63, 3, 24, 1, 'ZPL', 'C', '^FO420,175^A0N,26,26^FDValidade: ', null, null),
(64, 3, 24, 2, 'DATA_VALIDADE', 'V', 'DATA_VALIDADE', 'DD/MM/YYYY', null),
(65, 3, 24, 3, 'ZPL', 'C', '^FS', null, null),
(66, 3, 25, 1, 'ZPL', 'C', '^FO40,215^A0N,26,26^FDLote abate: ', null, null),
(67, 3, 25, 2, 'LOTE_ABATE', 'V', 'LOTE_ABATE', null, null),
(68, 3, 25, 3, 'ZPL', 'C', '   Dia: ', null, null),
(69, 3, 25, 4, 'DIA', 'V', 'DIA', null, null),
(70, 3, 25, 5, 'ZPL', 'C', '^FS', null, null),
(71, 3, 26, 1, 'ZPL', 'C', '^FO420,215^A0N,26,26^FDAbate: ', null, null),
(72, 3, 26, 2, 'DATA_ABATE', 'V', 'DATA_ABATE', 'DD/MM/YYYY', null),
(73, 3, 26, 3, 'ZPL', 'C', '^FS', null, null),
(74, 3, 27, 1, 'ZPL', 'C', '^FO40,255^A0N,26,26^FD', null, 22),
(75, 3, 27, 2, 'ZPL', 'C', 'Peso bruto:', null, 12),
(76, 3, 27, 3, 'PESO_BRUTO', 'V', 'PESO_BRUTO', 'FM99990D000', 8),
(77, 3, 27, 4, 'ZPL', 'C', 'kg^FS', null, 5),
(78, 3, 28, 1, 'ZPL', 'C', '^FO420,255^A0N,26,26^FD', null, 23),
(79, 3, 28, 2, 'ZPL', 'C', 'Tara:', null, 6),
(80, 3, 28, 3, 'TARA', 'V', 'TARA', 'FM990D000', 6),
(81, 3, 28, 4, 'ZPL', 'C', 'kg^FS', null, 5),
(82, 3, 29, 1, 'ZPL', 'C', '^FO40,300^A0N,52,52^FD', null, 22),
(83, 3, 29, 2, 'ZPL', 'C', 'PESO LÍQUIDO:', null, 14),
(84, 3, 29, 3, 'PESO_LIQUIDO', 'V', 'PESO_LIQUIDO', 'FM99990D000', 8),
(85, 3, 29, 4, 'ZPL', 'C', 'kg^FS', null, 5),
(86, 3, 30, 1, 'ZPL', 'C', '^FO120,385^BY3^BCN,120,Y,N,N,A^FD', null, null),
(87, 3, 30, 2, 'NUMERO_CAIXA', 'V', 'NUMERO_CAIXA', null, null),
(88, 3, 30, 3, 'ZPL', 'C', '^FS', null, null),
(89, 3, 31, 1, 'ZPL', 'C', '^XZ', null, null);

-- 2: template layout of a produced box (raw-material return labels print through the material's
--    layout) at 203, 300 and 600 dpi; the station's RESOLUCAO_IMPRESSORA_ZEBRA picks one.
--    Placeholders <<COLUMN>> take the columns of the SQL.
insert into kevra_ven.layout_exp
  (id_layout_exp, descricao, prefixo, extensao, tipo, ativo, novo_layout, sql,
   layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi) values
(2, 'ETIQUETA CAIXA PRODUCAO - ZPL', 'CX', 'ZPL', 'C', 1, 1,
$sql$select l.numero_caixa,
       p.codigo_produto,
       p.descricao,
       to_char(l.peso, 'FM999990D000', 'NLS_NUMERIC_CHARACTERS='',.''')                         as peso_liquido,
       to_char(l.peso + coalesce(l.tara_total, 0), 'FM999990D000', 'NLS_NUMERIC_CHARACTERS='',.''') as peso_bruto,
       to_char(coalesce(l.tara_total, 0), 'FM999990D000', 'NLS_NUMERIC_CHARACTERS='',.''')      as tara,
       to_char(l.quantidade, 'FM99990')                                                        as quantidade,
       to_char(l.data_producao, 'DD/MM/YYYY')                                                  as data_producao,
       to_char(l.data_validade, 'DD/MM/YYYY')                                                  as data_validade,
       l.numero_lote,
       coalesce(l.codigo_sif, e.sif)                                                           as sif,
       e.razao_social                                                                          as empresa
  from kevra_pcp.lote_entrada l
  join kevra_ven.produto p on p.sequencial_produto = l.sequencial_produto
  join kevra_fis.empresa e on e.codigo_empresa = p.codigo_empresa
 where l.id_lote_entrada = :ID_LOTE_ENTRADA$sql$,
$zpl$^XA
^CI27
^PW799
^LL600
^LH0,0
^FO20,20^GB760,560,3^FS
^FO40,35^A0N,30,30^FD<<EMPRESA>>^FS
^FO40,72^A0N,24,24^FDSIF <<SIF>> - INSPECIONADO^FS
^FO650,28^XGR:SIFLOGO.GRF,1,1^FS
^FO20,105^GB760,0,2^FS
^FO40,120^A0N,40,40^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO40,175^A0N,26,26^FDProdução: <<DATA_PRODUCAO>>^FS
^FO420,175^A0N,26,26^FDValidade: <<DATA_VALIDADE>>^FS
^FO40,215^A0N,26,26^FDLote: <<NUMERO_LOTE>>^FS
^FO420,215^A0N,26,26^FDPeças: <<QUANTIDADE>>^FS
^FO40,255^A0N,26,26^FDPeso bruto: <<PESO_BRUTO>> kg^FS
^FO420,255^A0N,26,26^FDTara: <<TARA>> kg^FS
^FO40,300^A0N,52,52^FDPESO LÍQUIDO: <<PESO_LIQUIDO>> kg^FS
^FO120,385^BY3^BCN,120,Y,N,N,A^FD<<NUMERO_CAIXA>>^FS
^XZ
$zpl$,
$zpl$^XA
^CI27
^PW1181
^LL887
^LH0,0
^FO30,30^GB1123,828,4^FS
^FO59,52^A0N,44,44^FD<<EMPRESA>>^FS
^FO59,106^A0N,35,35^FDSIF <<SIF>> - INSPECIONADO^FS
^FO961,41^XGR:SIFLOGO.GRF,1,1^FS
^FO30,155^GB1123,0,3^FS
^FO59,177^A0N,59,59^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO59,259^A0N,38,38^FDProdução: <<DATA_PRODUCAO>>^FS
^FO621,259^A0N,38,38^FDValidade: <<DATA_VALIDADE>>^FS
^FO59,318^A0N,38,38^FDLote: <<NUMERO_LOTE>>^FS
^FO621,318^A0N,38,38^FDPeças: <<QUANTIDADE>>^FS
^FO59,377^A0N,38,38^FDPeso bruto: <<PESO_BRUTO>> kg^FS
^FO621,377^A0N,38,38^FDTara: <<TARA>> kg^FS
^FO59,443^A0N,77,77^FDPESO LÍQUIDO: <<PESO_LIQUIDO>> kg^FS
^FO177,569^BY4^BCN,177,Y,N,N,A^FD<<NUMERO_CAIXA>>^FS
^XZ
$zpl$,
$zpl$^XA
^CI27
^PW2362
^LL1773
^LH0,0
^FO59,59^GB2246,1655,9^FS
^FO118,103^A0N,89,89^FD<<EMPRESA>>^FS
^FO118,213^A0N,71,71^FDSIF <<SIF>> - INSPECIONADO^FS
^FO1921,83^XGR:SIFLOGO.GRF,3,3^FS
^FO59,310^GB2246,0,6^FS
^FO118,355^A0N,118,118^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO118,517^A0N,77,77^FDProdução: <<DATA_PRODUCAO>>^FS
^FO1241,517^A0N,77,77^FDValidade: <<DATA_VALIDADE>>^FS
^FO118,635^A0N,77,77^FDLote: <<NUMERO_LOTE>>^FS
^FO1241,635^A0N,77,77^FDPeças: <<QUANTIDADE>>^FS
^FO118,754^A0N,77,77^FDPeso bruto: <<PESO_BRUTO>> kg^FS
^FO1241,754^A0N,77,77^FDTara: <<TARA>> kg^FS
^FO118,887^A0N,154,154^FDPESO LÍQUIDO: <<PESO_LIQUIDO>> kg^FS
^FO355,1138^BY9^BCN,355,Y,N,N,A^FD<<NUMERO_CAIXA>>^FS
^XZ
$zpl$);

-- The GRF graphics packages the layouts need: 25-grf.sql.
