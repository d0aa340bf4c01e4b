-- KEVRA.PKG_KEVRA: the session's company and the connected user's screen denials.
-- The company is a session setting (pkg_kevra.empresa), like the package variable it
-- replaces; a transaction that rolls back also rolls back a set_empresa made inside it.

create function pkg_kevra.set_empresa(p_empresa numeric)
returns void
language plpgsql
as $$
begin
  perform set_config('pkg_kevra.empresa', coalesce(p_empresa::text, ''), false);
end
$$;
comment on function pkg_kevra.set_empresa(numeric) is
  'Define a empresa atual da sessão; nulo volta ao padrão de get_empresa.';

-- The session's company; while none was set (or after set_empresa(null)), the smallest
-- CODIGO_EMPRESA of KEVRA_FIS.EMPRESA (null when there is no company at all).
create function pkg_kevra.get_empresa()
returns numeric
language sql
stable
as $$
  select coalesce(nullif(current_setting('pkg_kevra.empresa', true), '')::numeric,
                  (select min(codigo_empresa) from kevra_fis.empresa)::numeric);
$$;
comment on function pkg_kevra.get_empresa() is
  'Empresa atual da sessão; sem set_empresa, o menor CODIGO_EMPRESA de KEVRA_FIS.EMPRESA.';

-- Denials of the connected user (kevra.usuario_restricao): 1 denied, 0 allowed; a user
-- without a row has no denial.
create function pkg_kevra.get_no_insert()
returns integer
language sql
stable
as $$
  select coalesce((select r.no_insert::integer from kevra.usuario_restricao r
                    where r.usuario = upper(session_user::text)), 0);
$$;

create function pkg_kevra.get_no_update()
returns integer
language sql
stable
as $$
  select coalesce((select r.no_update::integer from kevra.usuario_restricao r
                    where r.usuario = upper(session_user::text)), 0);
$$;

create function pkg_kevra.get_no_delete()
returns integer
language sql
stable
as $$
  select coalesce((select r.no_delete::integer from kevra.usuario_restricao r
                    where r.usuario = upper(session_user::text)), 0);
$$;
comment on function pkg_kevra.get_no_insert() is '1: o usuário conectado não pode incluir registros; 0: pode.';
comment on function pkg_kevra.get_no_update() is '1: o usuário conectado não pode alterar registros; 0: pode.';
comment on function pkg_kevra.get_no_delete() is '1: o usuário conectado não pode excluir registros; 0: pode.';
