-- A year of a plant's work on top of the demo plant (db/create-database --demo):
-- six more production lines with their stations, production orders for every line and
-- day of the last 365 days (fewer at weekends), their items, clock history and station
-- assignments, the weighings of every order, the raw-material box each weighing consumed
-- and that box's exit in the stock ledger and the box ledger.
--
-- psql variables: escala (1 = the full year: about 52,000 orders and 2,000,000
-- weighings; 0.01 for a quick run). Run by db/generate-production-data.
--
-- Keys start far above the demo's, so the demo stays as it is. Everything is set-based;
-- the random generator is seeded, so two runs give the same plant.

\set ON_ERROR_STOP 1
select setseed(0.4507) \g /dev/null
-- History is loaded in replication mode: the other sites do not receive it as changes.
select pkg_rpl.enable_replication_mode() \g /dev/null

-- Lines: two deboning rooms besides the demo's, a hanging room (tendal), two
-- industrialised lines with stages and an offal line.
insert into kevra_pcp.linha_producao
  (id_linha_producao, descricao, codigo_empresa, ativa, codigo_fabrica, id_local_producao, tipo_processo,
   forma_entrada_padrao, codigo_almoxarifado_producao, id_endereco_almoxarifado, id_layout_etq_entrada_desossa,
   tp_mov_entrada_retorno_des, utiliza_retorno_materia_prima, gera_materia_prima_produto, permitir_subst_mp_ent_prod,
   bloqueia_materia_prima_vencida, localiza_op_said_prod_codbarra, possui_etapas_producao, exibir_qntd_prog_ent_prod,
   ativar_validacao_procedencia) values
(11, 'DESOSSA BOVINOS - SALA 2',        1, 1, '011', 1, 'D', 'B', 1, 1, 1, 11, 1, 0, 0, 1, 1, 0, 1, 0),
(12, 'DESOSSA BOVINOS - SALA 3',        1, 1, '012', 1, 'D', 'L', 1, 1, 1, 11, 1, 0, 0, 1, 1, 0, 1, 0),
(13, 'TENDAL - QUARTOS',                1, 1, '013', 1, 'T', 'B', 1, 1, 1, 11, 0, 0, 0, 0, 0, 0, 1, 0),
(14, 'INDUSTRIALIZADOS - TEMPERADOS 2', 1, 1, '014', 1, 'I', 'B', 1, 2, 1, 11, 0, 1, 0, 0, 0, 1, 1, 0),
(15, 'INDUSTRIALIZADOS - PORCIONADOS',  1, 1, '015', 1, 'I', 'A', 1, 2, 1, 11, 0, 1, 0, 0, 0, 0, 0, 0),
(16, 'MIÚDOS E APARAS',                 1, 1, '016', 1, 'M', 'B', 1, 1, 1, 11, 0, 0, 0, 0, 0, 0, 1, 0);
insert into kevra_pcp.linha_producao_processo
  (id_linha_producao_processo, id_linha_producao, id_processo, sequencia, pesagem_entrada, pesagem_saida, imprimir_etiqueta, agrupar) values
(11, 14, 3, 1, 'M', 'A', 1, 0),
(12, 14, 2, 2, 'A', 'A', 1, 1);
insert into kevra_pcp.usuario_linha_producao (id_linha_producao, usuario)
select l, u from generate_series(11, 16) l, unnest(array['OPERADOR', 'SUPERVISOR']) u;

-- One station per new line (DESOSSA11 .. DESOSSA16), a copy of DESOSSA01's parameters.
insert into kevra_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, nome_alias, balanca,
   resolucao_impressora_zebra, caracter_estab, fim_string, inicio_string, numero_decimais, posicoes_estab,
   posicoes_peso, tamanho_string, utiliza_estabilizacao_balanca, tipo_leitor, porta_impressora_1)
select l, 1, 'DESOSSA' || l, 'DESOSSA ' || l || ' - ENTRADA', 'GENERICA', '1', 'S', 10, 0, 3, 1, 3, 9, 1, 'L',
       '127.0.0.1:9100'
  from generate_series(11, 16) l;

-- Production orders: per line and day a fixed number on working days, 40% of it at
-- weekends. Ids run from 100001 in day, line order; each order (TABELA_PCP) has one
-- raw-material lot (ORDEM_PRODUCAO) with the same id.
create temporary table g_linha (id bigint, tipo varchar(1), por_dia integer, produto bigint, unidade varchar(2),
                                peso_medio numeric, desvio numeric) on commit preserve rows;
insert into g_linha values
  ( 1, 'D', 20,  9, 'UN', 95, 9),
  (11, 'D', 32,  9, 'UN', 95, 9),
  (12, 'D', 26, 10, 'UN', 78, 8),
  (13, 'T', 25,  9, 'UN', 96, 10),
  (14, 'I', 31,  8, 'KG', 22, 4),
  (15, 'I', 24,  8, 'KG', 18, 3),
  (16, 'M', 16,  4, 'KG', 25, 5);

create temporary table g_ordem on commit preserve rows as
select row_number() over (order by d.dia, l.id, n) + 100000 as id,
       l.id as id_linha, l.tipo, l.produto, l.unidade, l.peso_medio, l.desvio,
       d.dia, n as posicao,
       -- weighings of the order: 8 to 69, more for big orders early in the day
       greatest(1, round((8 + random() * 61) * :escala))::integer as pesagens
  from g_linha l
 cross join (select current_date - g as dia
               from generate_series(0, 364) g) d
 cross join lateral generate_series(1, greatest(1, round(
             case when extract(isodow from d.dia) >= 6 then l.por_dia * 0.4 else l.por_dia end
             * least(1, :escala * 20)))::integer) n;
create index on g_ordem (id);
analyze g_ordem;

insert into kevra_pcp.tabela_pcp
  (id_tabela_pcp, descricao, codigo_empresa, id_linha_producao, id_familia, id_ordem_producao, data_programacao,
   data_encerramento, situacao, prioridade, operacao, origem, codigo_unidade_medida, lote_abate_etiqueta,
   peso_entrada, qtde_a_produzir_produto, peso_a_produzir_produto)
select o.id,
       case o.tipo when 'D' then 'DESOSSA ' when 'T' then 'TENDAL ' when 'I' then 'INDUSTRIALIZADO ' else 'MIÚDOS ' end
         || to_char(o.dia, 'DD/MM') || ' #' || o.posicao,
       1, o.id_linha, case o.produto when 9 then 1 when 10 then 2 else 3 end, o.id, o.dia,
       case when o.dia < current_date then o.dia + interval '18 hours' end,
       case when o.dia < current_date then 'C' else 'A' end,
       o.posicao,
       -- on the hanging room most orders are "R" (received), the others never show there
       case when o.tipo = 'T' and random() < 0.8 then 'R' else 'C' end,
       case o.tipo when 'T' then 'T' when 'I' then 'I' else 'P' end,
       o.unidade, 0,
       round((o.pesagens * o.peso_medio)::numeric, 0), o.pesagens, round((o.pesagens * o.peso_medio)::numeric, 0)
  from g_ordem o;

insert into kevra_pcp.ordem_producao
  (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, data_abate, id_lote_abate, id_parametro_lote, id_procedencia,
   id_processo, sequencial_produto, quantidade, codigo_unidade_medida, sif, numero_certificado, placa, observacao, situacao)
select o.id, o.id, 1, o.dia,
       case when o.tipo in ('D', 'T') then o.dia - 1 end,
       null,
       case when random() < 0.7 then 1 else 2 end,
       case when random() < 0.9 then 1 else 2 end,
       case when o.id_linha = 14 then (array[3, 2])[1 + (o.posicao % 2)] when o.id_linha in (2, 15) then 3 else 1 end,
       o.produto,
       case when o.unidade = 'KG' then round((o.pesagens * o.peso_medio)::numeric, 0) else o.pesagens end,
       o.unidade, '4507',
       case when o.tipo in ('D', 'T') then 'GTA ' || lpad((o.id % 9973)::text, 4, '0') || '/' || to_char(o.dia, 'YY') end,
       case when o.tipo in ('D', 'T') then chr(65 + (o.id % 26)::int) || chr(65 + (o.id / 26 % 26)::int)
                                           || chr(65 + (o.id / 676 % 26)::int) || (o.id % 10) || 'D' || lpad((o.id % 100)::text, 2, '0') end,
       case when random() < 0.05 then 'Conferir temperatura das carcaças antes de iniciar.' end,
       case when o.dia < current_date then 'A' else 'P' end
  from g_ordem o;

-- Items: the cuts each order produces (3 per order); 15% of industrial items serve a sales order.
insert into kevra_pcp.item_tabela_pcp
  (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, quantidade_produzir, quantidade_produzida, tolerancia, situacao,
   id_layout_exp)
select o.id * 10 + k, o.id,
       case when o.tipo in ('D', 'T') then 1 + ((o.id + k) % 7) else 8 end,
       o.pesagens * 2, case when o.dia < current_date then o.pesagens * 2 else 0 end, 5,
       case when o.dia < current_date then 'C' else 'A' end, 2
  from g_ordem o, generate_series(1, 3) k;

-- Clock history: past orders ran and were stopped ("Produção Finalizada"); of today's,
-- the first half run now, a few were stopped, the rest wait to be started.
insert into kevra_pcp.historico_horas_tabela_pcp
  (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, data_fim, motivo_parada, usuario)
select o.id * 2, o.id, 'A', o.dia + interval '5 hours' + o.posicao * interval '10 minutes',
       case when o.dia < current_date or o.posicao % 7 = 0 then o.dia + interval '14 hours' end,
       null, 'SUPERVISOR'
  from g_ordem o
 where o.dia < current_date or o.posicao <= 10;
insert into kevra_pcp.historico_horas_tabela_pcp
  (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, data_fim, motivo_parada, usuario)
select o.id * 2 + 1, o.id, 'S', o.dia + interval '14 hours', o.dia + interval '14 hours', 'Produção Finalizada', 'SUPERVISOR'
  from g_ordem o
 where o.dia < current_date or (o.posicao <= 10 and o.posicao % 7 = 0);

-- Every order may be worked at its line's station; deboning orders also at DESOSSA01.
insert into kevra_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca)
select o.id, case when o.id_linha = 1 then 1 else o.id_linha end from g_ordem o;
insert into kevra_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca)
select o.id, 1 from g_ordem o where o.tipo = 'D' and o.id_linha <> 1;

-- Weighings, their boxes and the boxes' ledger exits, numbered 1..n within each order.
-- A weighing's id is also its box's and its ledger row's.
create temporary table g_pesagem on commit preserve rows as
select 1000000 + row_number() over (order by o.id, n) as id, o.id as id_ordem, n as numero, o.id_linha, o.tipo,
       o.produto, o.dia,
       round(greatest(0.5, o.peso_medio + o.desvio * (random() + random() + random() - 1.5) * 2)::numeric, 3) as peso,
       o.dia + interval '6 hours' + o.posicao * interval '9 minutes' + n * interval '47 seconds' as momento,
       random() as sorte
  from g_ordem o
 cross join lateral generate_series(1, case when o.dia = current_date and o.posicao > 10 then 0 else o.pesagens end) n;
analyze g_pesagem;

insert into kevra_pcp.lote_entrada
  (id_lote_entrada, numero_caixa, sequencial_produto, peso, tara_total, tara_caixa, tara_embalagem, tipo_embalagem,
   quantidade, tipo_movimento, especie_movimento, origem, producao, desossa, quarteio, expedido, liberado, cancelado,
   data_cancelamento, usuario_cancelamento, data_producao, data_validade, data_abate, data_etiqueta, data_impressa,
   numero_lote, id_parametro_lote, codigo_sif, codigo_almoxarifado, id_endereco_almoxarifado, id_linha_producao,
   nome_terminal, usuario_criacao)
select p.id, lpad(p.id::text, 8, '0') || '001', p.produto, p.peso + 1.2, 1.2, 1.2, 0, 1,
       1, 12, 'QUA', 'Q', 1, 0, 1, 0, 1, 1,
       p.momento, 'OPERADOR', p.dia - 1, p.dia + 9, p.dia - 1, p.dia - 1, p.dia - 1,
       100, 1, '4507', 3, 3, p.id_linha, 'QUARTEIO01', 'OPERADOR'
  from g_pesagem p;

insert into kevra_pec.pesagem_desossa
  (id_pesagem_desossa, numero, id_ordem_producao, id_local_producao, sequencial_produto, codigo_material, peso,
   data_movimento, usuario, nome_terminal, forma_entrada, id_parametro_lote, id_lote_entrada, banda,
   tara_carretilha, tara_carretilha_produto, tara_gancheira, tara_gancheira_produto, tara_balancim,
   sq_conta_corrente_saida)
select p.id, p.numero, p.id_ordem, case when p.sorte < 0.1 then 1 end, p.produto,
       case p.produto when 9 then 109 when 10 then 110 when 8 then 108 else 104 end,
       p.peso, p.momento, case when p.sorte < 0.8 then 'OPERADOR' else 'SUPERVISOR' end,
       'DESOSSA' || case when p.id_linha = 1 then '01' else p.id_linha::text end,
       case when p.sorte < 0.55 then 'B' when p.sorte < 0.8 then 'L' when p.sorte < 0.95 then 'A' else 'M' end,
       1, p.id, case when p.tipo in ('D', 'T') then 1 + (p.numero % 2) end,
       1.2, 1.2, 0, 0, 0, p.id
  from g_pesagem p;

insert into kevra_ven.conta_corrente_produto
  (sequencial_conta_corrente, sequencial_produto, codigo_almoxarifado, id_endereco_almoxarifado, codigo_tipo_movimentacao,
   especie, operacao, origem, documento, historico, data_digitacao, data_saldo, quantidade, quantidade2,
   id_lote_entrada, id_pesagem_desossa, id_tabela_pcp, nome_terminal, usuario)
select p.id, p.produto, 3, 3, 20, 'PRD', 'S', 'DES', p.id_ordem::text, lpad(p.id::text, 8, '0') || '001',
       p.momento, p.dia, p.peso + 1.2, 1, p.id, p.id, p.id_ordem,
       'DESOSSA' || case when p.id_linha = 1 then '01' else p.id_linha::text end, 'OPERADOR'
  from g_pesagem p;

-- The same exits in the box ledger (the box's weight, as the station posts them).
insert into kevra_pcp.conta_corrente_lote (id_conta_corrente_lote, id_lote_entrada, data_criacao, operacao, quantidade)
select p.id, p.id, p.momento, 'S', p.peso + 1.2
  from g_pesagem p;

-- Sequences continue after the highest key in use, as after the demo.
do $$
declare
  t record;
  v bigint;
begin
  for t in
    select s.schemaname as esquema, s.sequencename as sequencia, substr(s.sequencename, 4) as tabela
      from pg_sequences s
     where s.schemaname in ('kevra', 'kevra_pcp', 'kevra_pec', 'kevra_ven', 'kevra_mat', 'kevra_fis', 'kevra_rh')
       and exists (select 1 from information_schema.columns c
                    where c.table_schema = s.schemaname
                      and c.table_name = substr(s.sequencename, 4)
                      and c.column_name = 'id_' || substr(s.sequencename, 4))
  loop
    execute format('select max(%I) from %I.%I', 'id_' || t.tabela, t.esquema, t.tabela) into v;
    if v is not null then
      perform setval(format('%I.%I', t.esquema, t.sequencia), v);
    end if;
  end loop;
  perform setval('kevra_ven.sq_conta_corrente_produto',
                 (select max(sequencial_conta_corrente) from kevra_ven.conta_corrente_produto));
  perform setval('kevra_pcp.sq_numero_caixa', (select max(id_lote_entrada) from kevra_pcp.lote_entrada));
end
$$;

select (select count(*) from kevra_pcp.tabela_pcp)             as ordens,
       (select count(*) from kevra_pcp.ordem_producao)         as lotes_ordem,
       (select count(*) from kevra_pec.pesagem_desossa)        as pesagens,
       (select count(*) from kevra_pcp.lote_entrada)           as caixas,
       (select count(*) from kevra_ven.conta_corrente_produto) as razao;
