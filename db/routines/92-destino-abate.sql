-- Routines the destination-market checks of the station rely on.

-- The interval from p_fim back to p_inicio in days, with its fraction (an Oracle date
-- difference): 1.5 is a day and twelve hours. Null when either is null.
create function kevra.diferenca_data_hora(p_fim timestamp, p_inicio timestamp)
returns numeric
language sql
immutable
as $$
  select extract(epoch from (p_fim - p_inicio)) / 86400.0;
$$;
comment on function kevra.diferenca_data_hora(timestamp, timestamp) is
  'Intervalo de p_inicio a p_fim em dias, com a fração (1,5 = um dia e doze horas); nulo quando um dos dois é nulo.';

-- A number of days as hours, with the fraction. Null stays null.
create function kevra.horas(p_dias numeric)
returns numeric
language sql
immutable
as $$
  select p_dias * 24;
$$;
comment on function kevra.horas(numeric) is 'Dias (com fração) expressos em horas (com fração); nulo fica nulo.';

-- The destination markets a production order produces for: the sales orders' destinations
-- of its items (ORDEM_EXPORTACAO 1) and, when an item has no sales order, every domestic
-- destination (TIPO_DESTINO 'D', MERCADO_INTERNO 1; ORDEM_EXPORTACAO 0). A destination
-- that is both comes once for each.
create function kevra_pec.destinos_ordem_producao(p_id_ordem_producao numeric)
returns table (id_destino_abate bigint, ordem_exportacao integer)
language sql
stable
as $$
  select ov.id_destino_abate, 1
    from kevra_pcp.ordem_producao op
    join kevra_pcp.item_tabela_pcp i on i.id_tabela_pcp = op.id_tabela_pcp
    join kevra_ven.ordem_venda ov on ov.id_ordem_venda = i.id_ordem_venda
   where op.id_ordem_producao = p_id_ordem_producao::bigint
     and ov.id_destino_abate is not null
  union
  select d.id_destino_abate, 0
    from kevra_pec.destino_abate d
   where d.tipo_destino = 'D' and d.mercado_interno = 1
     and exists (select 1
                   from kevra_pcp.ordem_producao op
                   join kevra_pcp.item_tabela_pcp i on i.id_tabela_pcp = op.id_tabela_pcp
                  where op.id_ordem_producao = p_id_ordem_producao::bigint
                    and i.id_ordem_venda is null);
$$;
comment on function kevra_pec.destinos_ordem_producao(numeric) is
  'Mercados de destino da O.P.: os das ordens de venda dos seus itens (ordem_exportacao 1) e, havendo item sem ordem de venda, os de mercado interno (ordem_exportacao 0).';

-- The markets among the production order's destinations for which the slaughter lot was
-- disqualified (KEVRA_PEC.LOTE_ABATE_DESCLASSIFICACAO), as their SIGLAs in alphabetical
-- order separated by ", "; null when none.
create function kevra_pec.desclassifica_destino_abate(p_id_lote_abate numeric, p_id_ordem_producao numeric)
returns varchar
language sql
stable
as $$
  select string_agg(distinct d.sigla, ', ' order by d.sigla)
    from kevra_pec.lote_abate_desclassificacao l
    join kevra_pec.destino_abate d on d.id_destino_abate = l.id_destino_abate
   where l.id_lote_abate = p_id_lote_abate::bigint
     and l.id_destino_abate in (select x.id_destino_abate from kevra_pec.destinos_ordem_producao(p_id_ordem_producao) x);
$$;
comment on function kevra_pec.desclassifica_destino_abate(numeric, numeric) is
  'Siglas (separadas por ", ") dos mercados de destino da O.P. para os quais o lote de abate foi desclassificado; nulo quando nenhum.';
