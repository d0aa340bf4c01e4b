-- Stand-alone routines of the KEVRA schema.

-- Removes rows of the session-private tables left behind by sessions that have ended.
-- Runs with the owner's rights because module users cannot reach the _dados tables.
create function kevra.limpa_sessoes_encerradas()
returns void
language sql
security definer
set search_path = pg_catalog, pg_temp
as $$
  delete from kevra.kevra_session_dados d
   where not exists (select 1 from pg_stat_activity a where a.pid = d.sessao);
  delete from kevra.clausula_in_dados d
   where not exists (select 1 from pg_stat_activity a where a.pid = d.sessao);
  delete from kevra_fis.inconsistencia_contabilizacao_dados d
   where not exists (select 1 from pg_stat_activity a where a.pid = d.sessao);
$$;
comment on function kevra.limpa_sessoes_encerradas() is
  'Apaga das tabelas privadas por sessão as linhas de sessões que já terminaram (chamada por kevra.set_nls_parameters).';

-- Session settings the module's text binds rely on: dates typed "dd/mm/yyyy" (optionally
-- followed by "hh24:mi:ss") are read day first, and numbers use "." as decimal point.
-- Also clears rows that ended sessions left in the session-private tables. Calling it
-- again is harmless.
create function kevra.set_nls_parameters()
returns void
language plpgsql
as $$
begin
  perform set_config('datestyle', 'ISO, DMY', false);
  perform set_config('lc_numeric', 'C', false);
  perform kevra.limpa_sessoes_encerradas();
end
$$;
comment on function kevra.set_nls_parameters() is
  'Ajusta a sessão: datas de texto lidas como dd/mm/aaaa (DateStyle ISO, DMY), ponto decimal (lc_numeric C); limpa linhas de sessões encerradas.';

-- 1 when the user may see the company, else 0. The user defaults to the connected one
-- (upper-cased, as user names are stored).
create function kevra.permissao_empresa(p_codigo_empresa numeric, p_usuario varchar default null)
returns integer
language sql
stable
as $$
  select case when exists (
           select 1
             from kevra.usuario_empresa ue
            where ue.usuario = upper(coalesce(p_usuario, session_user::text))
              and ue.codigo_empresa = p_codigo_empresa)
         then 1 else 0 end;
$$;
comment on function kevra.permissao_empresa(numeric, varchar) is
  '1 quando o usuário (padrão: o conectado) pode acessar a empresa, segundo kevra.usuario_empresa; senão 0.';
